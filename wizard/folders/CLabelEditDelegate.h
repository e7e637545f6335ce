#pragma once

#include <QStyledItemDelegate>

#include <functional>

// In-place label editing whose outcome the tree's owner decides: when the
// user confirms an edit, `accept` is asked with the item and the new text, and
// only a true answer changes the label; `accept` may adjust the text the
// label then shows. A cancelled edit asks nothing.
class CLabelEditDelegate : public QStyledItemDelegate
{
public:
    using AcceptFn = std::function<bool(const QModelIndex& index, QString& text)>;

    CLabelEditDelegate(AcceptFn accept, QObject* parent)
        : QStyledItemDelegate(parent), m_accept(std::move(accept))
    {}

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    AcceptFn m_accept;
};
