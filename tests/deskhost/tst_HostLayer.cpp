/*
 * Checks two pure functions of the desktop host against tables. ChooseHostLayer takes the layer
 * setting and the wallpaper program found on the background layer, if any, and returns a layer
 * name with a reason text; both are compared exactly. LayerSettingFromText turns the setting's
 * stored text into an ELayerSetting. No application object is created, so neither function may
 * need one.
 */
#include "deskhost/HostLayer.h"
#include "platform/layershell/LayerShell.h"

#include <QtTest>

// QTest columns can only hold types known to Qt's meta-type system, so the enum and the optional
// client are declared here before addColumn uses them.
Q_DECLARE_METATYPE(ELayerSetting)
Q_DECLARE_METATYPE(std::optional<BackgroundClient>)

// Which layer-shell layer the desktop host's Wayland windows go on, from the
// host's setting and the wallpaper program found on the background layer.
class TestHostLayer : public QObject
{
    Q_OBJECT
private slots:
    void choosesBySettingAndClient_data();
    void choosesBySettingAndClient();
    void readsTheSetting_data();
    void readsTheSetting();
};

void TestHostLayer::choosesBySettingAndClient_data()
{
    QTest::addColumn<ELayerSetting>("setting");
    QTest::addColumn<std::optional<BackgroundClient>>("client");
    QTest::addColumn<QString>("layer");
    // The reason text is part of what is checked, not only the layer, so a change to its wording
    // must change these rows too.
    QTest::addColumn<QString>("why");

    // An empty optional stands for a session where nothing was found on the background layer.
    const std::optional<BackgroundClient> none;
    const std::optional<BackgroundClient> swaybg = BackgroundClient{QStringLiteral("swaybg"), 4242};
    // The layer names are compared as QString, so the constants are wrapped in QLatin1String.
    const QString background = QLatin1String(kBackgroundLayer);
    const QString bottom = QLatin1String(kBottomLayer);

    QTest::newRow("auto, the background layer free")
        << ELayerSetting::Auto << none << background
        << QStringLiteral("no wallpaper program of this session holds it");
    // The expected reason is built from the client's name and pid: swaybg with 4242 gives "swaybg
    // (pid 4242) holds the background layer".
    QTest::newRow("auto, swaybg there first")
        << ELayerSetting::Auto << swaybg << bottom
        << QStringLiteral("swaybg (pid 4242) holds the background layer");
    // A second program and pid show that the reason text takes both values from the client and
    // that neither is fixed to swaybg.
    QTest::newRow("auto, hyprpaper there first")
        << ELayerSetting::Auto
        << std::optional<BackgroundClient>(BackgroundClient{QStringLiteral("hyprpaper"), 17})
        << bottom << QStringLiteral("hyprpaper (pid 17) holds the background layer");
    // An explicit setting is expected to win even while another program holds the layer; only Auto
    // looks at the client.
    QTest::newRow("background kept over swaybg")
        << ELayerSetting::Background << swaybg << background
        << QStringLiteral("the setting Wayland/Layer says background");
    QTest::newRow("bottom with the background layer free")
        << ELayerSetting::Bottom << none << bottom
        << QStringLiteral("the setting Wayland/Layer says bottom");
}

void TestHostLayer::choosesBySettingAndClient()
{
    QFETCH(ELayerSetting, setting);
    QFETCH(std::optional<BackgroundClient>, client);
    QFETCH(QString, layer);
    QFETCH(QString, why);

    const HostLayerChoice choice = ChooseHostLayer(setting, client);
    QCOMPARE(choice.layer, layer);
    QCOMPARE(choice.why, why);
}

void TestHostLayer::readsTheSetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ELayerSetting>("setting");

    // A null QString, as for a key that was never written, reads as Auto.
    QTest::newRow("unset") << QString() << ELayerSetting::Auto;
    QTest::newRow("auto") << QStringLiteral("auto") << ELayerSetting::Auto;
    QTest::newRow("background") << QStringLiteral("background") << ELayerSetting::Background;
    QTest::newRow("bottom") << QStringLiteral("bottom") << ELayerSetting::Bottom;
    // Case and surrounding blanks are expected to be ignored: " Bottom " reads as Bottom.
    QTest::newRow("bottom, capitals and spaces")
        << QStringLiteral(" Bottom ") << ELayerSetting::Bottom;
    // A misspelt value falls back to Auto and raises no error, so a bad setting never stops the
    // host.
    QTest::newRow("a slip is auto") << QStringLiteral("backgroud") << ELayerSetting::Auto;
    // "overlay" is a real layer-shell layer, but the setting accepts only auto, background and
    // bottom, so it too reads as Auto.
    QTest::newRow("a layer the host never takes is auto")
        << QStringLiteral("overlay") << ELayerSetting::Auto;
}

void TestHostLayer::readsTheSetting()
{
    QFETCH(QString, text);
    QFETCH(ELayerSetting, setting);
    QCOMPARE(LayerSettingFromText(text), setting);
}

QTEST_APPLESS_MAIN(TestHostLayer)
#include "tst_HostLayer.moc"
