#pragma once
#include "BallPictures.h"

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;

namespace cq::ui::grid {

class TypedKeyFilter;

// Paints the cells of every view: a cell with a ball picture shows the
// picture (from the cache) on the cell's background, any other cell its text.
class BallDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable BallPictures pictures_;
};

// The editor of the number cells of the history and log views: a line edit
// that takes digits and the point only. A value is checked before it leaves
// the editor; a refused value keeps the editor open (Enter, Tab) or is
// dropped (the focus went elsewhere).
class NumberEditDelegate : public BallDelegate {
    Q_OBJECT
public:
    // Returns whether the editor's text may be committed; may change the
    // editor's text and tell the user why not.
    using Check = std::function<bool(const QModelIndex& index, QLineEdit* editor)>;

    NumberEditDelegate(TypedKeyFilter& keys, QObject* parent = nullptr);
    void setCheck(Check check) { check_ = std::move(check); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool passes(QLineEdit* editor);

    TypedKeyFilter& keys_;
    Check check_;
    bool checking_ = false;
};

// The drop-down lists of the distribution view's special rows: a list of
// the allowed texts; picking one commits it at once.
class DropDownDelegate : public BallDelegate {
    Q_OBJECT
public:
    using BallDelegate::BallDelegate;
    void setItems(const QStringList& items) { items_ = items; }
    const QStringList& items() const { return items_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QStringList items_;
};

} // namespace cq::ui::grid
