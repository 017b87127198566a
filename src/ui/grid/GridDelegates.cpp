/*
 * Paints ball cells from a picture cache and provides two cell editors: a centred line edit whose
 * value is checked before it commits, and a compact drop-down of set texts. The number editor tags
 * each line edit with its cell's index and, when opened on the old value, that starting text.
 * setModelData and the check use the starting text to skip untouched cells. Key presses and focus
 * loss reach eventFilter, where a refused value either keeps the editor open or is reverted. The
 * drop-down commits as soon as an entry is picked.
 */
#include "GridDelegates.h"

#include "GridStyle.h"
#include "TypedKeyFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>

namespace cq::ui::grid {

namespace {
// Dynamic properties set on each line edit: the persistent index of its cell, and the text it
// started with.
const char* const editedIndexProperty = "cqEditedIndex";
const char* const originalTextProperty = "cqOriginalText";

// When the original text was never set, the property reads as an empty string, so any typed text
// counts as a change.
bool unchanged(const QLineEdit* editor)
{
    return editor->text() == editor->property(originalTextProperty).toString();
}
} // namespace

void BallDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant ball = index.data(BallRole);
    // A cell with no BallRole value is painted by the base delegate with its text.
    if (!ball.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Clearing the text makes the style draw only the background and selection under the picture.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // The ball is 2 pixels smaller than the cell's shorter side and at least 4; a 28×20 cell gets
    // 18, placed at x+5, y+1.
    const int diameter = qMax(4, qMin(option.rect.width(), option.rect.height()) - 2);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap& pixmap = pictures_.picture(ball.toInt(), diameter, ratio);
    const QRect target(option.rect.x() + (option.rect.width() - diameter) / 2,
                       option.rect.y() + (option.rect.height() - diameter) / 2, diameter, diameter);
    painter->drawPixmap(target, pixmap);
}

NumberEditDelegate::NumberEditDelegate(TypedKeyFilter& keys, QObject* parent) : BallDelegate(parent), keys_(keys) {}

QWidget* NumberEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignCenter);
    const QVariant font = index.data(Qt::FontRole);
    editor->setFont(font.isValid() ? font.value<QFont>() : option.font);
    // A persistent index still names the same cell if rows move while the editor is open, for the
    // check in passes().
    editor->setProperty(editedIndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    keys_.watch(editor);
    return editor;
}

void NumberEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    // A cell entered by typing starts from the typed key, not the old value.
    if (line->text().isEmpty()) {
        line->setText(index.data(Qt::EditRole).toString());
        line->setProperty(originalTextProperty, line->text());
    }
}

void NumberEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Leaving a cell without changing it is no edit.
    if (unchanged(static_cast<QLineEdit*>(editor)))
        return;
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

bool NumberEditDelegate::passes(QLineEdit* editor)
{
    // No check set, a check already running, or an unchanged text all pass; checking_ keeps the
    // check from running again while its own message holds the focus.
    if (!check_ || checking_ || unchanged(editor))
        return true;
    const auto index = editor->property(editedIndexProperty).value<QPersistentModelIndex>();
    checking_ = true;
    const bool ok = check_(index, editor);
    checking_ = false;
    return ok;
}

bool NumberEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only keys that would commit are checked; a refused value gets its text selected and the
        // key is swallowed, so the editor stays open.
        const bool commits = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                             key == Qt::Key_Backtab;
        if (commits && !passes(editor)) {
            editor->selectAll();
            return true;
        }
    } else if (editor && event->type() == QEvent::FocusOut) {
        // The message that explains a refusal takes the focus for a moment.
        if (checking_)
            return true;
        // Returning true keeps the base filter from committing the refused text on focus loss; the
        // editor closes with the model cache reverted.
        if (!passes(editor)) {
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
    }
    return BallDelegate::eventFilter(object, event);
}

namespace {
// The drop-down of a 28-pixel number cell: a narrow arrow at the right, the
// mark at the left, no frame, so that the mark stays readable.
class CompactComboStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox) {
            const QRect r = option->rect;
            // The arrow is 11 pixels wide, or half the box when narrower; a 28-pixel cell gets an
            // 11-pixel arrow and a 16-pixel edit field starting one pixel in.
            const int arrow = qMin(11, r.width() / 2);
            if (sub == SC_ComboBoxArrow)
                return QRect(r.right() - arrow + 1, r.top(), arrow, r.height());
            if (sub == SC_ComboBoxEditField)
                return QRect(r.left() + 1, r.top(), r.width() - arrow - 1, r.height());
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
};
} // namespace

QWidget* DropDownDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    auto* combo = new QComboBox(parent);
    // One proxy style is made on first use and parented to the application, and every combo this
    // delegate makes shares it.
    static CompactComboStyle* compact = [] {
        auto* style = new CompactComboStyle(QApplication::style()->name());
        style->setParent(qApp);
        return style;
    }();
    combo->setStyle(compact);
    combo->setFrame(false);
    combo->setFont(option.font);
    // The cell's own colours: its zone behind, red or blue marks.
    QPalette palette = combo->palette();
    const QVariant back = index.data(Qt::BackgroundRole);
    const QVariant fore = index.data(Qt::ForegroundRole);
    if (back.isValid()) {
        palette.setColor(QPalette::Button, back.value<QColor>());
        palette.setColor(QPalette::Base, back.value<QColor>());
    }
    if (fore.isValid()) {
        palette.setColor(QPalette::ButtonText, fore.value<QColor>());
        palette.setColor(QPalette::Text, fore.value<QColor>());
    }
    combo->setPalette(palette);
    combo->addItems(items_);
    combo->setFocusPolicy(Qt::NoFocus);
    // Picking an entry emits commitData at once, so setModelData writes the pick before the editor
    // closes; createEditor is const, hence the cast.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        Q_EMIT const_cast<DropDownDelegate*>(this)->commitData(combo);
    });
    return combo;
}

void DropDownDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString().trimmed();
    int found = -1;
    for (int i = 0; i < combo->count(); ++i) {
        // Items and the cell text are compared trimmed, so " 1" matches "1".
        if (combo->itemText(i).trimmed() == text) {
            found = i;
            break;
        }
    }
    // An empty cell that matches no item keeps index -1, so no entry is shown as current.
    if (found < 0 && !text.isEmpty()) {
        // A mark the list does not offer (set outside the view) is still shown.
        combo->addItem(text);
        found = combo->count() - 1;
    }
    combo->setCurrentIndex(found);
}

void DropDownDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

void DropDownDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    // The combo covers the cell's whole rect, with no margin.
    editor->setGeometry(option.rect);
}

} // namespace cq::ui::grid
