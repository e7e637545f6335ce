#pragma once

#include "wizard/document/CPhotoDoc.h"

#include <QDialog>
#include <QRect>
#include <QTimer>
#include <QVector>

#include <optional>

class IHelpViewer;
class IMessageBox;
class IScreenSize;
class QAction;
class QActionGroup;
class QLabel;
class QMenuBar;
class QScreen;

// Where the user put the Size and Position window, and the corner the photos
// keep to when they are smaller than it.
struct CFramePlacement
{
    CRect rcWindow;            // the outer rectangle, in device pixels of the desktop
    qint32 nPin = ID_PIN_AUTO; // a corner, or Center; never Auto Determine
};

// "Size and Position": a plain orange window that the user moves and sizes on
// the desktop where the photos shall appear, with the pin corner in its menu.
// It has no owner, so that it stays visible while the wizard is minimized.
//
// On Wayland no client learns where its window is, so there the same orange
// window is a rectangle on an overlay over the whole of one output, which
// dims the desktop around it; the user drags and sizes the rectangle with
// the pointer or the arrow keys, and takes it to the output beside with
// Ctrl and an arrow key.
class CFramePlacementDlg : public QDialog
{
    Q_OBJECT
public:
    // With `overlayOn`, the overlay on that output; without, the window.
    CFramePlacementDlg(IHelpViewer& help, IMessageBox& messages, const IScreenSize& screen,
                       QScreen* overlayOn = nullptr);

    // Runs the window; the placement after OK, nothing after Cancel or the
    // close box.
    std::optional<CFramePlacement> DoModal();

    // What OK recorded in this opening; nothing before OK and after Cancel.
    const std::optional<CFramePlacement>& GetPlacement() const { return m_placement; }

    // The pin corner checked in the menu, Auto Determine included.
    qint32 GetPinCommand() const { return m_nPin; }

    // The menu command with that number (a pin corner or a help command).
    QAction* GetCommand(int id) const;

    // The overlay's rectangle, in device pixels of its output from its top
    // left; empty for the window.
    const CRect& GetOverlayFrame() const { return m_rcFrame; }

    // The orange rectangle of the overlay; null for the window.
    QWidget* GetOverlayRect() const { return m_frame; }

    QLabel* m_text = nullptr;
    QColor m_brush{255, 128, 0};
    qint32 m_cyScreen = 0;
    qint32 m_cxScreen = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void BuildMenu(QMenuBar* menu);
    void OnPinCorner(QAction* command);
    void OnOK();
    void KeepOnScreen();
    CRect DeviceRect(const QRect& logical) const;
    void MakeOverlay(QScreen* output);
    QSize OutputSize() const;
    void PlaceFrame();
    bool OnFramePointer(QMouseEvent* event);
    void MoveToNeighbour(int key);
    CRect DesktopFrame() const;

    IHelpViewer& m_help;
    IMessageBox& m_messages;
    const IScreenSize& m_screen;
    qint32 m_nPin = ID_PIN_AUTO;
    std::optional<CFramePlacement> m_placement;
    QActionGroup* m_pins = nullptr;
    // The monitors, taken with the screen size at creation.
    QVector<QRect> m_monitors;
    // Repeats the move back onto the screen until the window manager made it.
    QTimer m_pullBack;
    // The outer rectangle after the last move or sizing, to tell a drag (same
    // size) from a sizing at the top or left border (which moves it too).
    QRect m_rcLast;
    QMenuBar* m_menuBar = nullptr;
    // On the overlay: the orange rectangle and where it lies, and what the
    // pointer holds of it since the press at m_ptPress (overlay pixels).
    QWidget* m_frame = nullptr;
    CRect m_rcFrame;
    CRect m_rcGrabbed;
    unsigned m_nGrip = 0;
    QPoint m_ptPress;
};
