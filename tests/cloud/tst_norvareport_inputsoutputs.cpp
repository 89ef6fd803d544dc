/*
 * Calls single section writers of NorvaReport and compares their XML with hand-written strings.
 * The helper written() wraps a writer call in StartDocument and EndDocument, then strips layout,
 * XML declaration and root element, so that only the section's own markup is left to compare. The
 * data rows choose model and firmware to sit on either side of a gate, and the Wiegand and outputs
 * tests run the same image through two report kinds to show which kind receives the section. The
 * expected strings are put together from shared fragments for relays, mode legends and the closing
 * time.
 */
#include "common/testimage.h"

#include "cloud/norvareport.h"

#include <QtTest>

namespace {

// Borrows the buffer without copying, so the lambdas below capture a named image that lives until
// the report has been written.
const unsigned char* bytesOf(const QByteArray& image)
{
    return reinterpret_cast<const unsigned char*>(image.constData());
}

// Expects a firmware of three dot-separated numbers; "2.4.0" becomes 2, 4 and 0. A shorter string
// would read past the end of the list.
QByteArray image(int model, const QString& firmware)
{
    const QStringList v = firmware.split(QLatin1Char('.'));
    return TestImage(uint16_t(model), uint8_t(v[0].toUInt()), uint8_t(v[1].toUInt()), uint8_t(v[2].toUInt()));
}

// Takes the writer call as a callable, so one document can hold several sections in sequence. A
// writer that emits nothing leaves a bare root, which is stripped too, and the result is an empty
// array.
template <typename Write> QByteArray written(NorvaReport::ReportType type, Write write)
{
    NorvaReport report;
    report.StartDocument(type);
    write(report);
    QByteArray out = report.EndDocument();
    // The cloud kind's layout aside: one line.
    out.replace("\n", "");
    // Each pass takes two spaces from in front of a tag, so an indent of eight needs four passes.
    // An odd count would leave one space and show up in the comparison.
    while (out.contains("  <"))
        out.replace("  <", "<");
    // The root is removed in its self-closed form as well as its open and close tags, since an
    // empty report may be written either way. The declaration has to match exactly to be stripped.
    return out.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "").replace("<SiteReport/>", "").replace("<SiteReport>", "").replace("</SiteReport>", "");
}

// The separator line that opens and closes the remote block in relay(); the length counts, as the
// comparison is exact.
const QByteArray kStars(99, '*');

// The expected Output element of the relay layout with zero values and an empty name. remoteBlock
// adds the comments and IsRemotized together, after Name and before the closing tag.
QByteArray relay(int id, bool remoteBlock)
{
    QByteArray out = "<Output><Type>Relay</Type><Id>" + QByteArray::number(id) +
                     "</Id><Mode>0</Mode><ClosingTime>0</ClosingTime><Name></Name>";
    if (remoteBlock)
        out += "<!--" + kStars +
               "--><!--ELEMENTI DI TIPO IsRemotized, RemoteDeviceToTrigId, RemoteDeviceToTrigIp, "
               "RemoteDeviceToTrigRelayId--><!--PRESENTI A PARTIRE DA VERSIONE FW 2.1.0 DEL 8107/8102 E 1.0.0 DEL "
               "8127--><IsRemotized>NO</IsRemotized><!--" +
               kStars + "-->";
    return out + "</Output>";
}

const QByteArray kRelayModes = "<!--POSSIBILI VALORI DI Output->Mode: --><!--0   = RELAY_MODE_TIMED-->"
                               "<!--1   = RELAY_MODE_LATCH--><!--2   = RELAY_MODE_RINGTONE_REPEATER-->";
// Stands after </Outputs>, as a sibling and not a child, and belongs to the relay layout alone;
// the output layout rows do not add it.
const QByteArray kCloseCalling = "<CloseCallingAfterRelayActivationTime>0</CloseCallingAfterRelayActivationTime>"
                                 "<!--CloseCallingAfterRelayActivationTime E' ESPRESSO IN SECONDI-->";

} // namespace

// The input and output section writers against documents written out by hand: the Wiegand gates,
// the input, the two layouts of the outputs and the kinds that get them.
class tst_norvareport_inputsoutputs : public QObject
{
    Q_OBJECT
private slots:
    void wiegand_data();
    void wiegand();
    void inputAndRepeater();
    void outputs_data();
    void outputs();
};

void tst_norvareport_inputsoutputs::wiegand_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray none = "<!--SUPPORTO WIEGAND NON PRESENTE IN QUESTA VERSIONE FIRMWARE-->";
    const QByteArray off = "<WiegandSettings><Enabled>NO</Enabled></WiegandSettings>";
    // The first two rows bracket the 8102 gate: 2.3.9 gets the comment, 2.4.0 the element. The
    // 8107 gets the comment even at 2.8.0, so the gate depends on the model and not just on the
    // version number.
    QTest::newRow("8102 2.3.9") << 18 << "2.3.9" << none;
    QTest::newRow("8102 2.4.0") << 18 << "2.4.0" << off;
    QTest::newRow("8107 2.8.0") << 16 << "2.8.0" << none;
    QTest::newRow("8109 1.1.9") << 25 << "1.1.9" << none;
    QTest::newRow("8101 1.2.0") << 28 << "1.2.0" << off;
    QTest::newRow("8106 1.0.0") << 26 << "1.0.0" << off;
}

void tst_norvareport_inputsoutputs::wiegand()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QByteArray, expected);
    const QByteArray im = image(model, firmware);
    // The image size is passed along with the pointer, because a raw pointer carries no length.
    QCOMPARE(written(NorvaReport::REPORT_TYPE__DEVICE_VALUES,
                     [&](NorvaReport& r) { r.Write_WiegandSettings(bytesOf(im), quint32(im.size()), 13312); }),
             expected);
    // The replacing comment in every kind, the element never in the template.
    QCOMPARE(written(NorvaReport::REPORT_TYPE__PARAMETERS_TEMPLATE,
                     [&](NorvaReport& r) { r.Write_WiegandSettings(bytesOf(im), quint32(im.size()), 13312); }),
             expected.startsWith("<!--") ? expected : QByteArray());
}

// Both sections go into one document. Write_Input adds no element around its output, so Mode and
// Name stand directly under the root, whereas the repeater section brings its own wrapper.
void tst_norvareport_inputsoutputs::inputAndRepeater()
{
    const QByteArray im = image(17, "2.3.0");
    const QByteArray out = written(NorvaReport::REPORT_TYPE__DEVICE_VALUES, [&](NorvaReport& r) {
        r.Write_Input(bytesOf(im), quint32(im.size()), 13312);
        r.Write_RingtoneRepeaterSettings(bytesOf(im), quint32(im.size()), 12288);
    });
    // The input mode is 0, which the legend does not list, and the expected text still ends with
    // the local bell comment.
    QCOMPARE(out, QByteArray("<Mode>0</Mode><!--POSSIBILI VALORI DI IN Mode: --><!--1   = IN_MODE__LOCAL_BELL-->"
                             "<!--2   = IN_MODE__DO_ACTION--><Name></Name>"
                             "<!--MODO INGRESSO IMPOSTATO SU LOCAL BELL-->"
                             "<RingtoneRepeaterSettings><Mode>0</Mode><!--POSSIBILI VALORI DI Mode: -->"
                             "<!--1   = RINGTONE_REPEATER__MODE1__TRIG_LOCAL_RELAY-->"
                             "<!--2   = RINGTONE_REPEATER__MODE2__TRIG_REMOTE_RELAY-->"
                             "<!--3   = RINGTONE_REPEATER__MODE3__DISABLED--><OutputId>0</OutputId>"
                             "<DeviceId>0</DeviceId><DeviceIpAddress>0.0.0.0</DeviceIpAddress>"
                             "</RingtoneRepeaterSettings>"));
}

void tst_norvareport_inputsoutputs::outputs_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QByteArray>("expected");
    // This row and the next bracket the remote block on the 8107: 2.0.9 has plain relays, 2.1.5
    // has the block in both.
    QTest::newRow("8107 2.0.9: no remote block")
        << 16 << "2.0.9" << "<Outputs>" + kRelayModes + relay(1, false) + relay(2, false) + "</Outputs>" + kCloseCalling;
    QTest::newRow("8107 2.1.5: the block")
        << 16 << "2.1.5" << "<Outputs>" + kRelayModes + relay(1, true) + relay(2, true) + "</Outputs>" + kCloseCalling;
    // A different model on the relay layout: it gets the closing time but not the remote block.
    QTest::newRow("8118: relays without the block")
        << 22 << "1.3.0" << "<Outputs>" + kRelayModes + relay(1, false) + relay(2, false) + "</Outputs>" + kCloseCalling;
    // Below 1.2.0 the 8113 writes neither an element nor a replacing comment, unlike the Wiegand
    // section; the 1.2.0 row further down is the other side of this gate.
    QTest::newRow("8113 1.1.9: nothing") << 17 << "1.1.9" << QByteArray();
    // The second layout has a pulse count and IsRemotized in every output, without the starred
    // comments. "%1" is plain text here, filled in by replace() on a copy for ids 1 and 2.
    const QByteArray output = "<Type>Relay</Type><Id>%1</Id><Mode>0</Mode><ClosingTime>0</ClosingTime>"
                              "<RingToneRepeaterModeNumberOfPulses>0</RingToneRepeaterModeNumberOfPulses><Name></Name>"
                              "<IsRemotized>NO</IsRemotized>";
    // The legend says OUTPUT_MODE where the relay layout says RELAY_MODE, so the two layouts
    // cannot share kRelayModes.
    const QByteArray outputs = "<Outputs><!--POSSIBILI VALORI DI Output->Mode: --><!--0   = OUTPUT_MODE_TIMED-->"
                               "<!--1   = OUTPUT_MODE_LATCH--><!--2   = OUTPUT_MODE_RINGTONE_REPEATER--><Output>" +
                               QByteArray(output).replace("%1", "1") + "</Output><Output>" +
                               QByteArray(output).replace("%1", "2") + "</Output></Outputs>";
    QTest::newRow("8113 1.2.0: output layout") << 17 << "1.2.0" << outputs;
    QTest::newRow("8127: output layout") << 20 << "1.3.0" << outputs;
    QTest::newRow("8117: output layout") << 24 << "1.4.0" << outputs;
}

void tst_norvareport_inputsoutputs::outputs()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QByteArray, expected);
    const QByteArray im = image(model, firmware);
    // Run in the cloud kind first, where the full section is expected; the same image and
    // arguments are then reused, leaving the report kind as the one difference between the two
    // checks.
    QCOMPARE(written(NorvaReport::REPORT_TYPE__CLOUD_SITE_REPORT,
                     [&](NorvaReport& r) { r.Write_Outputs(bytesOf(im), quint32(im.size()), 5632); }),
             expected);
    // Only the cloud kind gets outputs.
    QCOMPARE(written(NorvaReport::REPORT_TYPE__DEVICE_VALUES,
                     [&](NorvaReport& r) { r.Write_Outputs(bytesOf(im), quint32(im.size()), 5632); }),
             QByteArray());
}

// This test has its own main() and so builds as a separate program from the device tests.
QTEST_MAIN(tst_norvareport_inputsoutputs)
#include "tst_norvareport_inputsoutputs.moc"
