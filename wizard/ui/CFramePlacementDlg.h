#pragma once

#include "wizard/document/CPhotoDoc.h"

#include <QDialog>
#include <QRect>

class IHelpViewer;
class IMessageBox;
class IScreenSize;
class QAction;
class QActionGroup;
class QLabel;
class QMenuBar;

constexpr int IDOK = 1;

// "Size and Position": a plain orange window that the user moves and sizes on
// the desktop where the photos shall appear, with the pin corner in its menu.
// It has no owner, so that it stays visible while the wizard is minimized.
class CFramePlacementDlg : public QDialog
{
    Q_OBJECT
public:
    CFramePlacementDlg(IHelpViewer& help, IMessageBox& messages,
                       const IScreenSize* screen = nullptr);

    // IDOK or IDCANCEL; after IDOK m_rcWindow and m_nPin hold the results.
    int DoModal();

    // The menu command with that number (a pin corner or a help command).
    QAction* GetCommand(int id) const;

    QLabel* m_text = nullptr;
    CRect m_rcWindow;
    qint32 m_nPin = ID_PIN_AUTO;
    QColor m_brush{255, 128, 0};
    qint32 m_cyScreen = 0;
    qint32 m_cxScreen = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnInitDialog();
    void BuildMenu(QMenuBar* menu);
    void OnPinCorner(QAction* command);
    void OnOK();
    void KeepOnScreen();
    CRect DeviceRect(const QRect& logical) const;

    IHelpViewer& m_help;
    IMessageBox& m_messages;
    QActionGroup* m_pins = nullptr;
    // The outer rectangle after the last move or sizing, to tell a drag (same
    // size) from a sizing at the top or left border (which moves it too).
    QRect m_rcLast;
};
