// A plugin whose metadata says it was built for another Qt, for the check
// that keeps the desktop host from loading such a plugin.
#include <QObject>
#include <QtPlugin>

class COtherQtPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "glimmerbox.test.OtherQtPlugin" FILE "OtherQtPlugin.json")
};

#include "OtherQtPlugin.moc"
