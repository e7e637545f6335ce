#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

class CPhotoDoc;
struct CRect;

// The slide-show page's picture list: one script line per photo of the
// document, with its file URL and the box it is shown in.
class CPictureList
{
public:
    // `photoLine` is the format of one line (CPageTemplates::photoLine).
    CPictureList(const CPhotoDoc& doc, const QByteArray& photoLine);

    // Where a photo is shown in the frame, in desktop pixels.
    struct CBox
    {
        qint64 top = 0;
        qint64 left = 0;
        qint64 height = 0;
        qint64 width = 0;

        bool operator==(const CBox& other) const
        {
            return top == other.top && left == other.left && height == other.height &&
                   width == other.width;
        }
    };
    // The box of a photo of `height` x `width` in `frame`: the photo scaled
    // to fit the frame with a margin, the box pinned to `corner` (an
    // ID_PIN_* value; any other stays at the top left). A photo without a
    // measured size gets the whole frame.
    static CBox PlaceBox(const CRect& frame, qint32 corner, qint64 height, qint64 width);

    // The whole list as one text.
    QByteArray Build() const;
    // Hands the list to `write` in pieces, in order; stops and returns false
    // as soon as `write` does.
    bool Write(const std::function<bool(QByteArrayView)>& write) const;

private:
    const CPhotoDoc& m_doc;
    QByteArray m_strPhotoLine;
};
