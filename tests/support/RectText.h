#pragma once

#include "wizard/document/CPhotoDoc.h"

#include <QByteArray>
#include <QtTest>

// A rectangle as QCOMPARE prints it on a mismatch: (left, top, right, bottom).
namespace QTest {
template <> inline char* toString(const CRect& r)
{
    return qstrdup(QByteArray("(" + QByteArray::number(r.left) + ", " + QByteArray::number(r.top) +
                              ", " + QByteArray::number(r.right) + ", " +
                              QByteArray::number(r.bottom) + ")")
                       .constData());
}
} // namespace QTest
