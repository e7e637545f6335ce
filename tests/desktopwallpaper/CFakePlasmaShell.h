#pragma once

#include <QDBusContext>
#include <QJSEngine>
#include <QObject>
#include <QStringList>

// Plasma's scripting interface as a test needs it: registered as
// org.kde.plasmashell on the session bus, it runs each script against
// `count` desktops held in a script engine, with the calls of Plasma's
// desktop scripting that the wallpaper scripts use.
class CFakePlasmaShell : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PlasmaShell")
public:
    explicit CFakePlasmaShell(int count);
    ~CFakePlasmaShell() override;

    // Takes the service name on the session bus; false when another has it.
    bool Register();

    // Desktop `index`'s plugin, and its configuration entry "group/key".
    QString Plugin(int index);
    QString Config(int index, const QString& entry);
    void SetDesktop(int index, const QString& plugin, const QString& entry, const QString& value);

    QStringList scripts;

public slots:
    QString evaluateScript(const QString& script);

private:
    QJSEngine m_engine;
    bool m_bRegistered = false;
};
