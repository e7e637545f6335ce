#pragma once

#include <QFont>
#include <QLabel>

class IMessageBox;
class IUrlLauncher;

// A line of text that opens a web address when clicked: bold and underlined,
// with the hand cursor. When the address cannot be opened the user is told
// where to go instead.
class CLinkLabel : public QLabel
{
    Q_OBJECT
public:
    CLinkLabel(IUrlLauncher& urls, IMessageBox& messages, QWidget* parent = nullptr);

    // The address to open; when empty the label's text is opened.
    QString m_strTarget;

    // Opens the target, as a click does.
    void Open();

    // The hand cursor made from the program's cursor picture, or the
    // desktop's pointing hand when the picture cannot be loaded.
    static QCursor HandCursor(qreal devicePixelRatio);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    IUrlLauncher& m_urls;
    IMessageBox& m_messages;
    QFont m_font;
    bool m_bPressed = false;
};
