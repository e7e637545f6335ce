/*
 * Builds a fake distribution for the installer tests and decodes the launcher lines those tests
 * read back. DistributedNames collects the file names from the installer's string ranges, and
 * InstalledName maps each one to the name it unpacks to. DistributionContents gives every
 * installed name its own recognisable bytes. MakeDistribution writes those bytes under the
 * distributed names, packing each one whose name ends in '_'. ExecProgram recovers the program
 * path from a launcher's Exec value, so tests can compare it with the installed program.
 */
#include "tests/setup/SetupFixture.h"

#include "setup/packer/CSzddPacker.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "tests/support/FileBytes.h"

#include <QFile>

namespace {
// Packed names whose last letter no rule can restore come from the table. Any ".jp_" name becomes
// ".jpg": "patio.jp_" is chopped to "patio.jp", and 'g' is appended. Every other name is returned
// unchanged, as "Readme.txt" is.
QString InstalledName(const QString& distributed)
{
    static const QHash<QString, QString> names = {{"DeskRee_", "DeskReel"},
                                                  {"ReelUtil.dl_", "ReelUtil.dll"},
                                                  {"Order.do_", "Order.doc"},
                                                  {"DeskHos_", "DeskHost"},
                                                  {"turtle.gi_", "turtle.gif"}};
    if (names.contains(distributed))
        return names.value(distributed);
    if (distributed.endsWith(QLatin1String(".jp_")))
        return distributed.chopped(1) + QLatin1Char('g');
    return distributed;
}

// Program entries are taken whole. Sample and support entries may name a sub-folder, as
// "WFalls/W.jp_" does, so only the part after the last '/' is kept; a name with no '/' comes back
// whole. The order is program files, then samples, then support files.
QStringList DistributedNames()
{
    QStringList names;
    for (int id = IDS_PROGRAM_FILE_FIRST; id <= IDS_PROGRAM_FILE_LAST; ++id)
        names.append(LoadSetupString(id));
    for (int id = IDS_SAMPLE_FILE_FIRST; id <= IDS_SAMPLE_FILE_LAST; ++id)
        names.append(LoadSetupString(id).section(QLatin1Char('/'), -1));
    for (int id = IDS_SUPPORT_FILE_FIRST; id <= IDS_SUPPORT_FILE_LAST; ++id)
        names.append(LoadSetupString(id).section(QLatin1Char('/'), -1));
    return names;
}
} // namespace

QHash<QString, QByteArray> DistributionContents()
{
    QHash<QString, QByteArray> contents;
    for (const QString& distributed : DistributedNames()) {
        const QString installed = InstalledName(distributed);
        // Each content holds its own installed name, so a file unpacked or copied under the wrong
        // name fails the byte comparisons.
        QByteArray bytes = "content of " + installed.toUtf8() + QByteArray(500, '.');
        if (installed == QLatin1String("DeskReel") || installed == QLatin1String("DeskHost"))
            bytes.prepend("\x7F"
                          "ELF");
        // Keyed by installed name, which is the name the tests look files up by after installing.
        contents.insert(installed, bytes);
    }
    return contents;
}

bool MakeDistribution(const QString& folder)
{
    const QHash<QString, QByteArray> contents = DistributionContents();
    for (const QString& distributed : DistributedNames()) {
        const QString installed = InstalledName(distributed);
        const QByteArray bytes = contents.value(installed);
        // The packer is given the installed name's last character as the name byte. For
        // "Order.do_", the installed name is "Order.doc", so the byte is 'c'; unpacked files are
        // written as they are.
        const QByteArray file = distributed.endsWith(QLatin1Char('_'))
                                    ? CSzddPacker::Pack(bytes, installed.back().toLatin1())
                                    : bytes;
        // Stops at the first file that cannot be written; the files written before it stay in the
        // folder.
        if (!WriteAll(folder + QLatin1Char('/') + distributed, file))
            return false;
    }
    return true;
}

QString ExecProgram(const QString& execValue)
{
    // The string value rules first: \\ \s \n \t \r; any other backslash
    // stays for the quoting rules.
    QString value;
    for (int i = 0; i < execValue.size(); ++i) {
        const QChar c = execValue.at(i);
        // A backslash that is the last character has nothing to escape, so it is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == execValue.size()) {
            value += c;
            continue;
        }
        const QChar e = execValue.at(++i);
        if (e == QLatin1Char('s'))
            value += QLatin1Char(' ');
        else if (e == QLatin1Char('n'))
            value += QLatin1Char('\n');
        else if (e == QLatin1Char('t'))
            value += QLatin1Char('\t');
        else if (e == QLatin1Char('r'))
            value += QLatin1Char('\r');
        else if (e == QLatin1Char('\\'))
            value += e;
        else
            value += QString(c) + e;
    }
    // Then the Exec quoting: one argument in double quotes, where a backslash
    // takes the next character literally, and "%%" is a per cent sign.
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) ||
        !value.endsWith(QLatin1Char('"')))
        return QString();
    // Only the characters between the opening and closing quotes are read.
    QString program;
    for (int i = 1; i < value.size() - 1; ++i) {
        QChar c = value.at(i);
        // An unescaped quote inside means the value is more than one quoted argument.
        if (c == QLatin1Char('"'))
            return QString();
        if (c == QLatin1Char('\\')) {
            // The backslash would escape the closing quote itself, leaving the argument
            // unterminated.
            c = value.at(++i);
            if (i == value.size() - 1)
                return QString();
        } else if (c == QLatin1Char('%')) {
            // A '%' followed by anything but another '%' is a field code, not part of a path. This
            // also rejects a '%' just before the closing quote, because the next character is then
            // '"'.
            if (value.at(++i) != QLatin1Char('%'))
                return QString();
        }
        program += c;
    }
    // A value of two quotes with nothing between them also gives an empty result, the same as a
    // malformed line.
    return program;
}
