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

    // From now on every edit is refused. The owner calls this as it goes, so
    // that an edit its destruction commits never reaches it half destroyed.
    void Detach() { m_accept = nullptr; }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    AcceptFn m_accept;
};
