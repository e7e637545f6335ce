/*
 * Tests CGSettingsWallpaper against the GNOME, MATE and Cinnamon schemas. Each test applies a
 * colour and an optional picture, then reads the keys back with the gsettings tool through
 * RunTool, and skips any schema that is not installed. For MATE the picture key holds a plain
 * path, and the options stay 'wallpaper' even without a picture. For GNOME and Cinnamon it holds a
 * percent-encoded file URI, and the options read 'none' when no picture is set. Other tests check
 * that Read records never-set keys as null and that Write resets them, and that a missing schema
 * makes Apply and Read fail with an error naming its id.
 */
#include "tests/desktopwallpaper/tst_GSettingsWallpaper.h"

#include "platform/desktopwallpaper/CGSettingsWallpaper.h"
#include "tests/desktopwallpaper/BackendCheck.h"

#include <QtTest>

Q_DECLARE_METATYPE(CBackgroundSchema)

namespace {
// gsettings prints strings in single quotes, so results are compared with quoted text such as
// 'none'.
QString Get(const CBackgroundSchema& schema, const QString& key)
{
    return RunTool(QStringLiteral("gsettings"), {QStringLiteral("get"), schema.schemaId, key});
}

void SkipUnlessInstalled(const CBackgroundSchema& schema)
{
    QString reason;
    // IsInstalled fills the reason, which becomes the skip message.
    if (!CGSettingsWallpaper(schema).IsInstalled(&reason))
        QSKIP(qPrintable(reason));
}
} // namespace

void TestGSettingsWallpaper::apply_data()
{
    QTest::addColumn<CBackgroundSchema>("schema");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("pictureValue"); // as gsettings prints it
    // The space shows the encoding: %20 inside a URI, kept as it is in a plain path.
    const QString tile = QStringLiteral("/home/ann/my tile.png");
    QTest::newRow("GNOME, solid") << CBackgroundSchema::Gnome() << QString() << "'none'"
                                  << "''";
    QTest::newRow("GNOME, tiled") << CBackgroundSchema::Gnome() << tile << "'wallpaper'"
                                  << "'file:///home/ann/my%20tile.png'";
    QTest::newRow("MATE, solid: no picture to tile")
        << CBackgroundSchema::Mate() << QString() << "'wallpaper'"
        << "''";
    QTest::newRow("MATE, tiled: a plain path") << CBackgroundSchema::Mate() << tile << "'wallpaper'"
                                               << "'/home/ann/my tile.png'";
    QTest::newRow("Cinnamon, solid") << CBackgroundSchema::Cinnamon() << QString() << "'none'"
                                     << "''";
    QTest::newRow("Cinnamon, tiled") << CBackgroundSchema::Cinnamon() << tile << "'wallpaper'"
                                     << "'file:///home/ann/my%20tile.png'";
}

void TestGSettingsWallpaper::apply()
{
    QFETCH(CBackgroundSchema, schema);
    QFETCH(QString, picture);
    QFETCH(QString, options);
    QFETCH(QString, pictureValue);
    SkipUnlessInstalled(schema);
    CGSettingsWallpaper wallpaper(schema);
    QString error;
    // The components 0x12, 0x80, 0xef must read back as '#1280ef', with solid shading.
    QVERIFY2(wallpaper.Apply({QColor(0x12, 0x80, 0xef), picture}, &error), qPrintable(error));
    QCOMPARE(Get(schema, QStringLiteral("picture-options")), options);
    QCOMPARE(Get(schema, QStringLiteral("primary-color")), QStringLiteral("'#1280ef'"));
    QCOMPARE(Get(schema, QStringLiteral("color-shading-type")), QStringLiteral("'solid'"));
    // Every picture key of the schema must hold the same value.
    for (const QString& key : schema.pictureKeys)
        QCOMPARE(Get(schema, key), pictureValue);
}

void TestGSettingsWallpaper::writeResetsWhatWasNeverSet()
{
    const CBackgroundSchema schema = CBackgroundSchema::Gnome();
    SkipUnlessInstalled(schema);
    // Starts from the defaults, so primary-color has never been set.
    RunTool(QStringLiteral("gsettings"), {QStringLiteral("reset-recursively"), schema.schemaId});
    const QString defaultColor = Get(schema, QStringLiteral("primary-color"));
    QVERIFY(RunTool(QStringLiteral("gsettings"),
                    {QStringLiteral("set"), schema.schemaId, QStringLiteral("picture-options"),
                     QStringLiteral("zoom")})
                .isEmpty());
    CGSettingsWallpaper wallpaper(schema);
    QJsonObject before;
    QString error;
    // The key file backend hears of another process's change through the
    // event loop.
    QTRY_COMPARE((wallpaper.Read(before, &error),
                  before.value(QStringLiteral("picture-options")).toString()),
                 QStringLiteral("'zoom'"));
    // primary-color was only reset, never set, so Read records it as null.
    QVERIFY(before.value(QStringLiteral("primary-color")).isNull());
    // Changes the colour and options, so Write has something to put back.
    QVERIFY(wallpaper.Apply({QColor(Qt::red), QString()}, &error));
    QVERIFY2(wallpaper.Write(before, &error), qPrintable(error));
    QCOMPARE(Get(schema, QStringLiteral("picture-options")), QStringLiteral("'zoom'"));
    QCOMPARE(Get(schema, QStringLiteral("primary-color")), defaultColor);
    // A reset key is the default again, not the default written as the user's.
    QCOMPARE(RunTool(QStringLiteral("gsettings"),
                     {QStringLiteral("get"), schema.schemaId, QStringLiteral("primary-color")}),
             defaultColor);
    QJsonObject after;
    QVERIFY(wallpaper.Read(after, &error));
    // Reading after Write gives back the same object, nulls included.
    QCOMPARE(after, before);
}

void TestGSettingsWallpaper::missingSchemaIsRefused()
{
    CBackgroundSchema schema = CBackgroundSchema::Gnome();
    // An id that no installed schema has, so both calls must fail.
    schema.schemaId = QStringLiteral("org.example.nothing.background");
    CGSettingsWallpaper wallpaper(schema);
    QString error;
    QVERIFY(!wallpaper.Apply({QColor(Qt::red), QString()}, &error));
    // The error names the missing schema id.
    QVERIFY(error.contains(schema.schemaId));
    QJsonObject value;
    error.clear();
    QVERIFY(!wallpaper.Read(value, &error));
    QVERIFY(error.contains(schema.schemaId));
}
