// Parses one help file and nothing else, for counting the parser's work under
// a tool that counts executed instructions.
//   HelpParseProbe <file>     exit 0 when the file was accepted, 1 if not
#include "platform/help/CHelpFile.h"

#include <QFile>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    CHelpFile help;
    return help.Parse(file.readAll()) ? 0 : 1;
}
