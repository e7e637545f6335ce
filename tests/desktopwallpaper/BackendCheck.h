#pragma once

#include <QString>
#include <QStringList>

// The output of a desktop's own command-line tool (xfconf-query, gsettings)
// run in this test's session, trimmed; a null string when it failed.
QString RunTool(const QString& program, const QStringList& arguments);
