/*
 * Checks two free functions. ChooseHostShape picks whether the host covers the whole desktop or
 * only the frame, from the shape setting and the desktop program found. ShapeSettingFromText turns
 * the setting's text into that setting. Every choice carries a reason, and the test expects it to
 * mention a given word, in any case. The rows show Auto following the program, and Whole or Frame
 * overriding it.
 */
#include "deskhost/HostShape.h"

#include <QtTest>

// Registers the enums so they can serve as QTest data column types.
Q_DECLARE_METATYPE(EShapeSetting)
Q_DECLARE_METATYPE(EDesktopProgram)
Q_DECLARE_METATYPE(EHostShape)

// Whether the desktop host covers the whole desktop or only the picture
// frame, from the desktop program found and the host's setting.
class TestHostShape : public QObject
{
    Q_OBJECT
private slots:
    void choosesByProgramAndSetting_data();
    void choosesByProgramAndSetting();
    void readsTheSetting_data();
    void readsTheSetting();
};

void TestHostShape::choosesByProgramAndSetting_data()
{
    QTest::addColumn<EShapeSetting>("setting");
    QTest::addColumn<EDesktopProgram>("program");
    QTest::addColumn<EHostShape>("shape");
    QTest::addColumn<QString>("whyMentions");

    // With no other desktop program drawing the desktop, Auto takes the whole desktop.
    QTest::newRow("auto, bare window manager")
        << EShapeSetting::Auto << EDesktopProgram::None << EHostShape::WholeDesktop
        << QStringLiteral("no other program");
    QTest::newRow("auto, xfdesktop") << EShapeSetting::Auto << EDesktopProgram::Xfce
                                     << EHostShape::FrameOnly << QStringLiteral("xfce");
    QTest::newRow("auto, plasmashell") << EShapeSetting::Auto << EDesktopProgram::Plasma
                                       << EHostShape::FrameOnly << QStringLiteral("plasma");
    // An unknown program that still has a desktop window gets the same treatment as a known one:
    // frame only.
    QTest::newRow("auto, a desktop window of a program we do not know")
        << EShapeSetting::Auto << EDesktopProgram::Unknown << EHostShape::FrameOnly
        << QStringLiteral("draws the desktop");
    // An explicit setting wins over the program, and the reason then names the setting.
    QTest::newRow("whole forced over xfdesktop")
        << EShapeSetting::Whole << EDesktopProgram::Xfce << EHostShape::WholeDesktop
        << QStringLiteral("setting");
    QTest::newRow("frame forced on a bare window manager")
        << EShapeSetting::Frame << EDesktopProgram::None << EHostShape::FrameOnly
        << QStringLiteral("setting");
}

void TestHostShape::choosesByProgramAndSetting()
{
    QFETCH(EShapeSetting, setting);
    QFETCH(EDesktopProgram, program);
    QFETCH(EHostShape, shape);
    QFETCH(QString, whyMentions);

    const HostShapeChoice choice = ChooseHostShape(setting, program);
    QCOMPARE(choice.shape, shape);
    // The actual reason becomes the failure message, so a mismatch shows the wording that was
    // produced.
    QVERIFY2(choice.why.contains(whyMentions, Qt::CaseInsensitive), qPrintable(choice.why));
}

void TestHostShape::readsTheSetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<EShapeSetting>("setting");

    QTest::newRow("unset") << QString() << EShapeSetting::Auto;
    QTest::newRow("auto") << QStringLiteral("auto") << EShapeSetting::Auto;
    QTest::newRow("whole") << QStringLiteral("whole") << EShapeSetting::Whole;
    // Surrounding spaces and capitals are ignored.
    QTest::newRow("frame, capitals and spaces")
        << QStringLiteral(" Frame ") << EShapeSetting::Frame;
    // Any text that matches no setting reads as Auto rather than failing.
    QTest::newRow("a slip is auto") << QStringLiteral("frames") << EShapeSetting::Auto;
}

void TestHostShape::readsTheSetting()
{
    QFETCH(QString, text);
    QFETCH(EShapeSetting, setting);
    QCOMPARE(ShapeSettingFromText(text), setting);
}

QTEST_APPLESS_MAIN(TestHostShape)
#include "tst_HostShape.moc"
