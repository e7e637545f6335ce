/*
 * Writes a line edit's text to the model only when the accept callback agrees, using the text as
 * the callback left it; any other editor commits nothing.
 */
#include "wizard/folders/CLabelEditDelegate.h"

#include <QLineEdit>

void CLabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    QString text = line->text();
    if (m_accept && m_accept(index, text))
        model->setData(index, text, Qt::EditRole);
}
