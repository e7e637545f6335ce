#pragma once

#include "wizard/document/CPhotoList.h"

#include <QByteArray>
#include <QString>

class CArchive;

// A colour as 0x00BBGGRR, red in the low byte.
using COLORREF = quint32;

struct CRect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;

    qint32 Width() const { return right - left; }
    qint32 Height() const { return bottom - top; }
    bool operator==(const CRect& other) const
    {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};

// Pin corners; also the commands of the frame placement window.
constexpr qint32 ID_PIN_AUTO = 32812;
constexpr qint32 ID_PIN_TOP_LEFT = 32813;
constexpr qint32 ID_PIN_TOP_RIGHT = 32814;
constexpr qint32 ID_PIN_BOTTOM_RIGHT = 32815;
constexpr qint32 ID_PIN_BOTTOM_LEFT = 32816;
constexpr qint32 ID_PIN_CENTER = 32817;
// Schedule choices; also the schedule page's radio buttons.
constexpr qint32 SCHED_EACH_START = 1018;
constexpr qint32 SCHED_FIRST_DAILY = 1019;
constexpr qint32 SCHED_INTERVAL = 1020;
// Background kinds; also the background choice page's radio buttons.
constexpr qint32 BK_SOLID = 1042;
constexpr qint32 BK_PATTERN = 1043;
constexpr qint32 BK_WALLPAPER = 1044;

// Every choice the user makes in the wizard, kept in lastrn.dat between runs.
// The document stores what it is given; the pages and the page generation
// handle odd combinations.
class CPhotoDoc
{
public:
    // `strPath` is the full path of lastrn.dat.
    explicit CPhotoDoc(const QString& strPath);

    void SetDefaults();
    // True when lastrn.dat was read completely; otherwise the factory settings,
    // and `error`, when given, gets the reason.
    bool Load(QString* error = nullptr);
    // True when lastrn.dat was written. The old file stays until the new one
    // is complete; `error`, when given, gets the reason of a failure.
    bool Save(QString* error = nullptr);
    bool Serialize(CArchive& archive);

    CRect GetFrameRect() const { return m_rcFrame; }
    void SetFrameRect(const CRect& rect) { m_rcFrame = rect; }
    qint32 GetPinCorner() const { return m_nPinCorner; }
    void SetPinCorner(qint32 corner) { m_nPinCorner = corner; }
    void GetSchedule(qint32& choice, qint32& count, qint32& unit) const;
    void SetSchedule(qint32 choice, qint32 count, qint32 unit);
    qint32 GetTransition() const { return m_bTransition; }
    void SetTransition(qint32 transition) { m_bTransition = transition; }
    qint32 GetBackground() const { return m_nBackground; }
    void SetBackground(qint32 kind) { m_nBackground = kind; }
    QByteArray GetCurrentWallpaper() const { return m_strWallpaper; }
    void SetCurrentWallpaper(const QByteArray& path) { m_strWallpaper = path; }
    // True when another program draws the desktop's wallpaper and icons: its
    // wallpaper is then "the current wallpaper", and our page only carries
    // the frame.
    bool GetDesktopDrawsWallpaper() const { return m_bDesktopDrawsWallpaper; }
    void SetDesktopDrawsWallpaper(bool draws) { m_bDesktopDrawsWallpaper = draws; }
    QByteArray GetPattern() const { return m_strPattern; }
    void SetPattern(const QByteArray& path) { m_strPattern = path; }
    COLORREF GetSolidColor() const { return m_crSolid; }
    void SetSolidColor(COLORREF color) { m_crSolid = color; }
    COLORREF GetFrameColor() const { return m_crFrame; }
    void SetFrameColor(COLORREF color) { m_crFrame = color; }
    qint32 GetReserved() const { return m_nReserved; }
    QString GetPath() const { return m_strPath; }

    static constexpr qint32 kMagic = 543789;

    CPhotoList m_photos;
    COLORREF m_crCustomEntry;
    COLORREF m_crCustom[16];

private:
    CRect m_rcFrame;
    qint32 m_nPinCorner;
    qint32 m_nSchedule;
    qint32 m_nInterval;
    qint32 m_nIntervalUnit;
    qint32 m_nBackground;
    qint32 m_nReserved;
    qint32 m_bTransition;
    QByteArray m_strWallpaper;             // not stored in lastrn.dat
    bool m_bDesktopDrawsWallpaper = false; // not stored: it belongs to the session
    QByteArray m_strPattern;
    COLORREF m_crSolid;
    COLORREF m_crFrame;
    QString m_strPath;
};
