#pragma once
#include <QHash>
#include <QMetaObject>
#include <QObject>

namespace cq::ui {

// What keeps the main window from taking input: a run, the busy notice, a
// dialog over it. Each holder counts once however often it holds; the window
// takes input again when the last one lets go, or goes away.
class WindowHold : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void hold(const QObject* by);
    void release(const QObject* by);
    void set(const QObject* by, bool on) { on ? hold(by) : release(by); }
    bool held() const { return !holders_.isEmpty(); }
    bool heldBy(const QObject* by) const { return holders_.contains(by); }

Q_SIGNALS:
    // The first holder came or the last one went.
    void heldChanged(bool held);

private:
    QHash<const QObject*, QMetaObject::Connection> holders_;
};

} // namespace cq::ui
