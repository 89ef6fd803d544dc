/*
 * Drives the device-copy wizard as a user would, with simulated clicks and keys, and checks the
 * state of its widgets and the signal it sends. Plain text device tables are turned into registry
 * records, the registry is handed to the shown form, and the tests then walk its four pages:
 * model, source, options, targets. Messages the wizard raises are read back from the scripted
 * prompts object. The objects are built anew around each test, so the order of the tests doesn't
 * matter, but within a test a page is reached only through the buttons of the pages before it.
 */
#include "common/scriptedprompts.h"
#include "copy/form_copy_device_setting.h"
#include "forms/shellresources.h"
#include "registry/norvadevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVideoWidget>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// One device as readable text, so that a test can list a whole site in braces. The pointers are
// borrowed: literals live long enough, but text taken from a fetched QByteArray needs that array
// alive until record() has read it.
struct Dev
{
    const char* mac;
    unsigned short id;
    unsigned short model;
    const char* firmware; // major.minor.patch
    const char* ip;
    const char* description;
};

// Fills both the binary and the text form of the MAC and IP addresses, so code that uses either
// one sees the same device. Missing firmware or address parts become 0, since value() gives an
// empty array past the end and toInt() turns that into 0.
NorvaDevice record(const Dev& d)
{
    NorvaDevice r;
    const QByteArray mac = QByteArray::fromHex(QByteArray(d.mac).replace(':', ""));
    // Copies exactly six bytes, so the text must hold six full pairs: "02:00:00:00:00:01" becomes
    // 02 00 00 00 00 01. A shorter address would make this read past the decoded data.
    std::memcpy(r.MacAddress, mac.constData(), 6);
    r.MacAddress_Str = QString::fromLatin1(d.mac);
    r.DeviceID = d.id;
    r.ModelID = d.model;
    const QList<QByteArray> fw = QByteArray(d.firmware).split('.');
    // The version is stored back to front, with major at index 2 and patch at index 0. "2.1.3"
    // gives [2]=2, [1]=1, [0]=3, and swapping the indices would upset the firmware limits tested
    // below.
    r.FirmwareVersion[2] = uchar(fw.value(0).toInt());
    r.FirmwareVersion[1] = uchar(fw.value(1).toInt());
    r.FirmwareVersion[0] = uchar(fw.value(2).toInt());
    r.IpAddress_Str = QString::fromLatin1(d.ip);
    const QList<QByteArray> parts = QByteArray(d.ip).split('.');
    for (int i = 0; i < 4; ++i)
        r.IpAddress[i] = uchar(parts.value(i).toInt());
    r.Description = QString::fromLatin1(d.description);
    return r;
}

// Exposes the delegate's option filling, to find where a row's check box is drawn.
class OptionProbe : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::initStyleOption;
};

// Keeps the row order, so comparing the result checks the sorting as well as the content.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Cuts at the first " - ", so "21 -  Up to date" gives "21". A description that holds the same
// separator does no harm, because only the first part is used.
QString idOf(const QListWidgetItem* item)
{
    return item->text().split(QStringLiteral(" - ")).first();
}

// Tells a row with a check box from one without. checkState() can't do this, because it reads
// Unchecked when the role holds no data at all.
bool selectable(const QListWidgetItem* item)
{
    return item->data(Qt::CheckStateRole).isValid();
}

} // namespace

class tst_form_copy_device_setting : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once, then init and cleanup around each test function and around
    // each row of a data-driven one. A slot whose name ends in _data supplies the rows for the
    // slot of the same name without the ending.
    void initTestCase();
    void init();
    void cleanup();

    void formAsBuilt();
    void modelsOfTheSite();
    void sourceEntriesByFirmware_data();
    void sourceEntriesByFirmware();
    void unavailableSourceIsRefused();
    void targetsOfTheSameMajorAndMinor();
    void singleDeviceHasNoTarget();
    void optionsBySourceFirmware_data();
    void optionsBySourceFirmware();
    void wiegandKeepsAnEarlierSourcesState();
    void targetSelectionAndCount();
    void orderingByIdAndIp();
    void copySendsTheChoice();
    void everyBoxSetsItsFlagInEveryGroup_data();
    void everyBoxSetsItsFlagInEveryGroup();
    void endOfTheCopyResetsAndCloses();
    void closingOnAnyPage_data();
    void closingOnAnyPage();
    void hiddenPicture();
    void picturesAreOurOwnAnimations();

private:
    // The void helpers check with QVERIFY, which on failure returns from the helper only. The test
    // has then already failed but goes on running, so later failures in the same test may just
    // follow from the first.
    void open(const QVector<Dev>& devices);
    void chooseModel(const QString& name);
    // Returns null when no row has this id, and some tests rely on that to show that a device is
    // left out. The item belongs to the list, so look it up again after anything that refills the
    // list.
    QListWidgetItem* entry(QListWidget* list, unsigned short id) const;
    void clickEntry(QListWidget* list, QListWidgetItem* item);
    void clickCheckBox(QListWidget* list, QListWidgetItem* item);
    void click(const char* button);
    // A click on the box of an option (its left end, where the box is drawn).
    void clickOption(const char* flag);
    // Finds a child by object name and type, and gives null if either doesn't match. Most callers
    // use the result at once, so renaming a widget in the form shows up here as a crash rather
    // than a failed check.
    template <typename T> T* w(const char* name) const
    {
        return m_wizard->findChild<T*>(QLatin1String(name));
    }
    QCheckBox* option(const char* flag) const
    {
        return m_wizard->findChild<QCheckBox*>(QStringLiteral("CheckBox_") + QLatin1String(flag));
    }
    // Names, in kBoxes order, the boxes that match both conditions. isEnabled() also takes in the
    // parents, so while the group box is disabled all its boxes count as disabled.
    QStringList optionStates(bool enabled, bool checked) const;

    // The wizard is declared last so that it's destroyed first even without cleanup(): open()
    // gives it a plain pointer to the registry, which has to outlive it.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<form_copy_device_setting> m_wizard;
};

// Endings of the object names that start with "CheckBox_". The order matters: optionStates()
// reports in this order, so the expected lists in the data rows must follow it too. formAsBuilt()
// checks the count of 25.
const char* const kBoxes[] = {"Buttons",
                              "HTTP",
                              "IO",
                              "RFID",
                              "RTSP",
                              "SIPSettings",
                              "Users",
                              "VideoQuality",
                              "Levels",
                              "CameraSettings",
                              "Others",
                              "Apt",
                              "Codes",
                              "HomeScreen",
                              "Ringtone",
                              "AudioSettings",
                              "WebService",
                              "Service",
                              "Cameras",
                              "Intercoms",
                              "Echo",
                              "Wiegand",
                              "ThermostatHeating",
                              "ThermostatCooling",
                              "OutcomingCall"};

// Runs before the first wizard is built, because the form is expected to have its picture and
// button icon as soon as it's constructed.
void tst_form_copy_device_setting::initTestCase()
{
    initShellResources();
}

// New objects for each test and data row keep checked boxes, registered devices and recorded
// messages from leaking into the next one. The prompts object comes first, so it's in place before
// there is a form that could show a message.
void tst_form_copy_device_setting::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
    m_wizard = std::make_unique<form_copy_device_setting>();
}

// Reverse order of init(): the wizard goes while the registry and the prompts object still exist.
void tst_form_copy_device_setting::cleanup()
{
    m_wizard.reset();
    m_devices.reset();
    m_prompts.reset();
}

// Brings the wizard to its first page with the given devices known to it. An empty list is
// allowed, for tests that need just a visible form.
void tst_form_copy_device_setting::open(const QVector<Dev>& devices)
{
    for (const Dev& d : devices)
        m_devices->AddOrReplaceDevice(record(d));
    m_wizard->setVisible(true);
    // A copy leaves the form disabled, and a disabled form takes no clicks, so opening it includes
    // enabling it.
    m_wizard->setEnabled(true);
    m_wizard->show();
    // The clicks below use real widget geometry, so the window has to be on screen and laid out
    // before a test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(m_wizard.get()));
    // Comes after the loop above, so the registry already holds the whole site when the form is
    // given it.
    m_wizard->OnAddDeviceModelToCopyDeviceForm(m_devices.get());
}

// Matches the whole text, so "8102" wouldn't find "8102V". An empty name picks the blank first
// entry, which is how a test takes the choice back. The change goes through the combo box, so the
// form reacts as it would to a user.
void tst_form_copy_device_setting::chooseModel(const QString& name)
{
    QComboBox* combo = w<QComboBox>("cbModelDevice");
    const int index = combo->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    combo->setCurrentIndex(index);
}

QListWidgetItem* tst_form_copy_device_setting::entry(QListWidget* list, unsigned short id) const
{
    for (int i = 0; i < list->count(); ++i) {
        // The separator is part of the prefix, so id 2 looks for "2 -  " and doesn't match "20 -
        // Old" or "21 -  New".
        if (list->item(i)->text().startsWith(QString::number(id) + QStringLiteral(" -  ")))
            return list->item(i);
    }
    return nullptr;
}

// Clicks the row near its right end, well away from the check box at the left, so the form sees a
// click on the entry and not on its box. The click goes to the viewport because visualItemRect()
// is in viewport coordinates.
void tst_form_copy_device_setting::clickEntry(QListWidget* list, QListWidgetItem* item)
{
    QVERIFY(item);
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.right() - 20, r.center().y()));
}

// Clicks the box itself. Its place depends on the style, the font and the icon size, so it's
// worked out by building the same kind of option a view uses for drawing and asking the style for
// the indicator's rectangle.
void tst_form_copy_device_setting::clickCheckBox(QListWidget* list, QListWidgetItem* item)
{
    QVERIFY(item);
    QStyleOptionViewItem opt;
    opt.initFrom(list->viewport());
    opt.rect = list->visualItemRect(item);
    // The icon size has to match the list's own, because the style lays out icon, text and box
    // together in one rectangle.
    opt.decorationSize = list->iconSize();
    opt.showDecorationSelected =
        list->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, list);
    OptionProbe probe;
    // Reads the item's roles into the option, including that it has a check box. Without this the
    // style would have no indicator to place, and the rectangle below would be of no use.
    probe.initStyleOption(&opt, list->model()->index(list->row(item), 0));
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
    const Qt::CheckState before = item->checkState();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    // Fails here if the computed point missed the box. Otherwise the miss would show up later as a
    // wrong count of selected devices.
    QVERIFY2(item->checkState() != before, "the click did not reach the check box");
}

// Checks that the button is enabled and visible before clicking, as a click on a disabled button
// has no effect and the test would fail somewhere less clear. A button on a page that isn't
// current is not visible, so this also confirms the page.
void tst_form_copy_device_setting::click(const char* button)
{
    QAbstractButton* b = w<QAbstractButton>(button);
    QVERIFY2(b, button);
    QVERIFY2(b->isEnabled() && b->isVisible(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

void tst_form_copy_device_setting::clickOption(const char* flag)
{
    QCheckBox* b = option(flag);
    const bool before = b->isChecked();
    // The middle of a wide check box can lie beyond its text, where a click may not count. A point
    // 8 pixels in, at half height, falls on the drawn box.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
    QVERIFY2(b->isChecked() != before, flag);
}

QStringList tst_form_copy_device_setting::optionStates(bool enabled, bool checked) const
{
    QStringList out;
    for (const char* name : kBoxes) {
        if (option(name)->isEnabled() == enabled && option(name)->isChecked() == checked)
            out << QString::fromLatin1(name);
    }
    return out;
}

// Looks at the wizard straight after construction, without open(): no device is known and the
// window isn't shown. It pins down names, sizes and starting states that the other tests take for
// granted.
void tst_form_copy_device_setting::formAsBuilt()
{
    QCOMPARE(m_wizard->objectName(), QStringLiteral("form_copy_device_setting"));
    QCOMPARE(m_wizard->windowTitle(), QStringLiteral("Copy Devices"));
    QCOMPARE(m_wizard->size(), QSize(501, 500));
    QCOMPARE(m_wizard->minimumSize(), QSize(501, 500));
    QCOMPARE(m_wizard->maximumSize(), QSize(501, 500));
    QCOMPARE(m_wizard->windowModality(), Qt::WindowModal);
    QStackedWidget* pages = w<QStackedWidget>("stackedWidget");
    // The page numbers used throughout these tests are positions in this stack: 0 model, 1 source,
    // 2 options, 3 targets.
    QCOMPARE(pages->count(), 4);
    QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("pageSelectDeviceModel"));
    QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("pageSetTargetDevice"));
    QCOMPARE(pages->widget(2)->objectName(), QStringLiteral("pageWhatYouWantCopy"));
    QCOMPARE(pages->widget(3)->objectName(), QStringLiteral("pageSelectTargetDevice"));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(m_wizard->PageIndex(), 0);
    // Pages 0, 1 and 3 need a choice before they let the user on, so their buttons start disabled.
    // The options page has no such condition, and its button starts enabled.
    QVERIFY(!w<QPushButton>("btnNextFirstPage")->isEnabled());
    QVERIFY(!w<QPushButton>("btnNextSecondPage")->isEnabled());
    QVERIFY(w<QPushButton>("btnNextThirdPage")->isEnabled());
    QVERIFY(!w<QPushButton>("btnCopyDevice")->isEnabled());
    QVERIFY(w<QPushButton>("btnCopyDevice")->text().isEmpty());
    QCOMPARE(w<QPushButton>("btnCopyDevice")->iconSize(), QSize(18, 18));
    QVERIFY(!w<QPushButton>("btnCopyDevice")->icon().isNull());
    // isHidden() asks whether the label itself was hidden. isVisible() would be false for
    // everything here, because the window hasn't been shown.
    QVERIFY(w<QLabel>("lblNumSelect")->isHidden());
    QCOMPARE(w<QLabel>("lblNumSelect")->text(), QStringLiteral("You have selected x devices"));
    QVERIFY(!w<QLabel>("img")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!w<QGroupBox>("GroupBox")->isEnabled());
    QVERIFY(!option("Echo")->isEnabled());
    QVERIFY(!option("Echo")->isChecked());
    int boxes = 0;
    for (const char* name : kBoxes) {
        // Must come before the next check, which uses the pointer. The box's name is printed if
        // it's missing.
        QVERIFY2(option(name), name);
        QCOMPARE(option(name)->parentWidget(), static_cast<QWidget*>(w<QGroupBox>("GroupBox")));
        ++boxes;
    }
    QCOMPARE(boxes, 25);
    QCOMPARE(option("IO")->text(), QStringLiteral("I/O"));
    QCOMPARE(option("Echo")->text(), QStringLiteral("Echo Cancellation"));
    QCOMPARE(option("Apt")->text(), QStringLiteral("Apartments"));
    QCOMPARE(option("Ringtone")->text(), QStringLiteral("Ringtone Repeater"));
    QCOMPARE(option("OutcomingCall")->text(), QStringLiteral("Outcoming Call"));
    // With auto-exclusion off, Qt doesn't uncheck the partner button, so the form has to do it
    // itself. In return both buttons of a pair can be off together, which the reset after a copy
    // relies on.
    for (const char* name : {"rb_order_by_Id", "rb_order_by_Ip", "rb_order_by_Id_2", "rb_order_by_Ip_2"})
        QVERIFY(!w<QRadioButton>(name)->autoExclusive());
    // The tooltip is compared character by character, so the run of 58 spaces is part of it.
    // Building the run from a number keeps the length readable.
    QCOMPARE(
        option("VideoQuality")->toolTip(),
        QStringLiteral("<img src=':/images/IconKeys/video_quality.png'><br>Set the video quality of:<br> - "
                       "Lan Voip Client") +
            QString(58, QLatin1Char(' ')) + QStringLiteral("<br> - Monitor Norva<br> - Wan voip client"));
    QCOMPARE(
        option("Others")->toolTip(),
        QStringLiteral("<img src=':/images/IconKeys/others_1.png'><img src=':/images/IconKeys/others_2.png'>"
                       "<br> - Noise attenuation<br> - Keep Alive<br> - Languages"));
    QCOMPARE(option("AudioSettings")->toolTip(),
             QStringLiteral("<img src=':/images/IconKeys/audio_settings.png'><br><br> - Ring tone id") +
                 QString(101, QLatin1Char(' ')) +
                 QStringLiteral("<br> - Ringing max time<br> - Noise Att.<br> - Privacy Time"));
    QVERIFY(w<QLabel>("lblTitle")
                ->text()
                .contains(QLatin1String("SELECT THE MODEL OF YOUR DEVICE YOU WANT TO COPY:")));
    QCOMPARE(w<QLabel>("lblTitle")->font().pointSize(), 8);
    QCOMPARE(w<QLabel>("lblMessage")->font().pointSize(), 7);
    QVERIFY(w<QLabel>("lblMessage")->font().italic());
    // Looking a type up by name works only once it has been registered. Building the form must be
    // enough for that, as both types travel inside QVariant: one as a signal argument, the other
    // as item data.
    QVERIFY(QMetaType::type("form_copy_device_setting::CHOICE_COPY_DEVICE") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("NorvaDevice") != QMetaType::UnknownType);
}

// Four devices give three entries: the blank one, 8107 once for its two devices, and 8117. The
// module of model 20 adds nothing to the list.
void tst_form_copy_device_setting::modelsOfTheSite()
{
    open({{"02:00:00:00:00:01", 10, 16, "2.8.0", "192.168.1.10", "Gate"},
          {"02:00:00:00:00:02", 11, 20, "1.3.0", "192.168.1.11", "Module"}, // 8127: never offered
          {"02:00:00:00:00:03", 12, 16, "2.8.0", "192.168.1.12", "Gate 2"},
          {"02:00:00:00:00:04", 65535, 24, "1.4.0", "192.168.1.13", "New"}}); // not initialised: model only
    QComboBox* combo = w<QComboBox>("cbModelDevice");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QString());
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(m_wizard->ModelNames(), (QStringList{QString(), "8107", "8117"}));
    chooseModel(QStringLiteral("8117"));
    // The only 8117 has id 65535, so the model can be chosen but its source list stays empty. The
    // Next button depends on the model alone and is enabled all the same.
    QCOMPARE(w<QListWidget>("listSource")->count(), 0);
    QVERIFY(w<QPushButton>("btnNextFirstPage")->isEnabled());
    chooseModel(QString());
    QVERIFY(!w<QPushButton>("btnNextFirstPage")->isEnabled());
}

void tst_form_copy_device_setting::sourceEntriesByFirmware_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    // A version under the model's limit, and in the next column the lowest one that is accepted.
    // An empty value means there is no lower version to try, as for 8128, whose limit here is
    // 0.0.0.
    QTest::addColumn<QByteArray>("below");
    QTest::addColumn<QByteArray>("minimum");
    QTest::newRow("8107") << 16 << "8107" << QByteArray("2.1.2") << QByteArray("2.1.3");
    // 2.0.9 against 2.1.3 checks that the parts are compared from the major down: the higher patch
    // number must not make up for the lower minor.
    QTest::newRow("8102V") << 18 << "8102V" << QByteArray("2.0.9") << QByteArray("2.1.3");
    QTest::newRow("8113") << 17 << "8113" << QByteArray("1.2.1") << QByteArray("1.2.2");
    QTest::newRow("8115") << 21 << "8115" << QByteArray("1.1.9") << QByteArray("1.2.2");
    QTest::newRow("8114") << 19 << "8114" << QByteArray("0.9.9") << QByteArray("1.0.0");
    QTest::newRow("8118") << 22 << "8118" << QByteArray("0.9.0") << QByteArray("1.0.0");
    QTest::newRow("8109") << 25 << "8109" << QByteArray("0.9.9") << QByteArray("1.0.0");
    QTest::newRow("8117") << 24 << "8117" << QByteArray("1.2.9") << QByteArray("1.3.0");
    QTest::newRow("8116") << 27 << "8116" << QByteArray("1.1.9") << QByteArray("1.2.0");
    QTest::newRow("8128") << 23 << "8128" << QByteArray() << QByteArray("0.0.0");
}

// Puts an accepted and an outdated device of the same model side by side. Both must be listed, but
// only the accepted one gets a check box.
void tst_form_copy_device_setting::sourceEntriesByFirmware()
{
    QFETCH(int, model);
    QFETCH(QString, name);
    QFETCH(QByteArray, below);
    QFETCH(QByteArray, minimum);
    // The device entries point into the fetched arrays, which stay alive as locals until the
    // function ends.
    QVector<Dev> site{
        {"02:00:00:00:00:02", 21, quint16(model), minimum.constData(), "192.168.1.21", "Up to date"}};
    if (!below.isEmpty())
        site << Dev{"02:00:00:00:00:01", 20, quint16(model), below.constData(), "192.168.1.20", "Old"};
    open(site);
    chooseModel(name);
    QListWidget* list = w<QListWidget>("listSource");
    QCOMPARE(list->count(), site.size());
    QListWidgetItem* good = entry(list, 21);
    QVERIFY(good);
    QCOMPARE(good->text(), QStringLiteral("21 -  Up to date"));
    QVERIFY(selectable(good));
    QCOMPARE(good->checkState(), Qt::Unchecked);
    QCOMPARE(good->sizeHint().height(), 30);
    QCOMPARE(good->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // The row carries the full device record, not just its text, so the device behind an entry can
    // be had without parsing the label.
    QCOMPARE(good->data(Qt::UserRole).value<NorvaDevice>().DeviceID, quint16(21));
    // Model 23 is the one model in these rows whose entry has no icon; the others must have one.
    QCOMPARE(good->data(Qt::DecorationRole).value<QIcon>().isNull(), model == 23);
    QCOMPARE(list->iconSize(), QSize(30, 30));
    if (!below.isEmpty()) {
        QListWidgetItem* old = entry(list, 20);
        QVERIFY(!selectable(old));
        // Without this flag a user can't toggle the row, whatever its check state role says. The
        // red background marks it as unusable.
        QVERIFY(!(old->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(old->background().color(), QColor(255, 0, 0, 230));
    }
}

// 2.1.2 is just under the 2.1.3 limit for this model. Clicking such a source must give exactly one
// warning, leave Next disabled and offer no targets.
void tst_form_copy_device_setting::unavailableSourceIsRefused()
{
    open({{"02:00:00:00:00:01", 20, 16, "2.1.2", "192.168.1.20", "Old"},
          {"02:00:00:00:00:02", 21, 16, "2.8.0", "192.168.1.21", "New"}});
    chooseModel(QStringLiteral("8107"));
    click("btnNextFirstPage");
    QCOMPARE(m_wizard->PageIndex(), 1);
    QListWidget* list = w<QListWidget>("listSource");
    clickEntry(list, entry(list, 20));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Not Available"));
    QCOMPARE(m_prompts->shown().first().icon, Prompts::Icon::Warning);
    QCOMPARE(m_prompts->texts().first(),
             QStringLiteral(
                 "This device isn't available because has old version that not support this feature.\n"
                 "Upgrade the software with a version greater:\n - 8107/8102 than 2.1.3\n - 8113 than "
                 "1.2.x\n - 8114 than 1.0.x\n - 8118 than 1.0.x\n - 81x4 than 1.0.x\n - 8117 than 1.3.x\n "
                 "- 8106 than 1.0.0\n - 8116 than 1.2.0\n"));
    QVERIFY(!w<QPushButton>("btnNextSecondPage")->isEnabled());
    // The row is remembered even though the source was refused, so a source row being set doesn't
    // mean that a usable source has been chosen.
    QCOMPARE(m_wizard->SourceRow(), list->row(entry(list, 20)));
    QCOMPARE(w<QListWidget>("listTarget")->count(), 0);
}

// Of six devices, the one with id 65535 and the one of another model are left out, which gives
// four sources. The target list then drops the source itself, leaving three.
void tst_form_copy_device_setting::targetsOfTheSameMajorAndMinor()
{
    open({{"02:00:00:00:00:01", 20, 16, "2.2.0", "192.168.1.20", "Source"},
          {"02:00:00:00:00:02", 21, 16, "2.2.7", "192.168.1.21", "Same line"},
          {"02:00:00:00:00:03", 22, 16, "2.1.3", "192.168.1.22", "Older line"},
          {"02:00:00:00:00:04", 23, 16, "3.2.0", "192.168.1.23", "Other major"},
          {"02:00:00:00:00:05", 65535, 16, "2.2.0", "192.168.1.24", "New"},
          {"02:00:00:00:00:06", 24, 18, "2.2.0", "192.168.1.25", "Another model"}});
    chooseModel(QStringLiteral("8107"));
    click("btnNextFirstPage");
    QListWidget* source = w<QListWidget>("listSource");
    QCOMPARE(source->count(), 4);
    clickEntry(source, entry(source, 20));
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(entry(source, 20)->checkState(), Qt::Checked);
    QCOMPARE(source->currentItem(), entry(source, 20));
    QVERIFY(w<QPushButton>("btnNextSecondPage")->isEnabled());
    QListWidget* targets = w<QListWidget>("listTarget");
    QCOMPARE(targets->count(), 3);
    // Major and minor must equal the source's while the patch may differ: for 2.2.0, 2.2.7 is
    // accepted, 2.1.3 fails on the minor and 3.2.0 on the major.
    QVERIFY(selectable(entry(targets, 21)));
    QVERIFY(!selectable(entry(targets, 22)));
    QVERIFY(!selectable(entry(targets, 23)));
    QVERIFY(!entry(targets, 20));

    // Two devices of 2.1.3 and 2.2.0: each may be a source, each refused as the other's target.
    clickEntry(source, entry(source, 22));
    QCOMPARE(entry(source, 22)->checkState(), Qt::Checked);
    // Sources exclude one another: choosing a second one unchecks the first.
    QCOMPARE(entry(source, 20)->checkState(), Qt::Unchecked);
    // The targets are worked out again for the new source. Device 20, left out before as the
    // source, is now listed but refused, since 2.2 isn't 2.1.
    QVERIFY(!selectable(entry(targets, 20)));
    QVERIFY(!selectable(entry(targets, 21)));
}

// With one device the user can still walk through to the last page, without choosing an option on
// the way. Selecting all of an empty list must give a count of 0 and keep the copy button
// disabled.
void tst_form_copy_device_setting::singleDeviceHasNoTarget()
{
    open({{"02:00:00:00:00:01", 20, 24, "1.4.0", "192.168.1.20", "Only one"}});
    chooseModel(QStringLiteral("8117"));
    click("btnNextFirstPage");
    QListWidget* source = w<QListWidget>("listSource");
    clickEntry(source, entry(source, 20));
    click("btnNextSecondPage");
    click("btnNextThirdPage");
    QCOMPARE(w<QListWidget>("listTarget")->count(), 0);
    click("btnSelectAllDevice");
    QVERIFY(!w<QPushButton>("btnCopyDevice")->isEnabled());
    QCOMPARE(w<QLabel>("lblNumSelect")->text(), QStringLiteral("You have selected 0 devices"));
}

void tst_form_copy_device_setting::optionsBySourceFirmware_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("firmware");
    QTest::addColumn<QStringList>("enabled"); // on arrival at page 2 (all unchecked)
    // What is checked after "select all", which isn't the same as the enabled list. Boxes can be
    // missing from it, or be there although they were disabled on arrival. Both lists follow the
    // order of kBoxes.
    QTest::addColumn<QStringList>("checkedBySelectAll");

    const QStringList thermostats{"ThermostatHeating", "ThermostatCooling"};
    // HTTP and RTSP are disabled on arrival but come out enabled and checked, so for this firmware
    // "select all" also enables them.
    QTest::newRow("8107 2.1.5") << 16 << "8107" << QByteArray("2.1.5")
                                << QStringList{"Buttons", "IO",           "RFID",   "SIPSettings",
                                               "Users",   "VideoQuality", "Levels", "CameraSettings",
                                               "Others"}
                                << QStringList{"Buttons", "HTTP",           "IO",    "RFID",
                                               "RTSP",    "SIPSettings",    "Users", "VideoQuality",
                                               "Levels",  "CameraSettings", "Others"};
    // Same model at 2.6.0: HTTP and RTSP are now enabled from the start, and OutcomingCall joins
    // them.
    QTest::newRow("8107 2.6.0") << 16 << "8107" << QByteArray("2.6.0")
                                << QStringList{"Buttons", "HTTP",           "IO",     "RFID",
                                               "RTSP",    "SIPSettings",    "Users",  "VideoQuality",
                                               "Levels",  "CameraSettings", "Others", "OutcomingCall"}
                                << QStringList{"Buttons", "HTTP",           "IO",     "RFID",
                                               "RTSP",    "SIPSettings",    "Users",  "VideoQuality",
                                               "Levels",  "CameraSettings", "Others", "OutcomingCall"};
    QTest::newRow("8102V 2.3.0") << 18 << "8102V" << QByteArray("2.3.0")
                                 << QStringList{"HTTP",           "IO",     "RFID",         "RTSP",
                                                "SIPSettings",    "Users",  "VideoQuality", "Levels",
                                                "CameraSettings", "Others", "Apt",          "Codes",
                                                "HomeScreen"}
                                 << QStringList{"HTTP",           "IO",     "RFID",         "RTSP",
                                                "SIPSettings",    "Users",  "VideoQuality", "Levels",
                                                "CameraSettings", "Others", "Apt",          "Codes",
                                                "HomeScreen"};
    QTest::newRow("8106V") << 26 << "8106V" << QByteArray("1.0.0")
                           << QStringList{"HTTP",           "IO",      "RFID",         "RTSP",
                                          "SIPSettings",    "Users",   "VideoQuality", "Levels",
                                          "CameraSettings", "Others",  "Apt",          "Codes",
                                          "HomeScreen",     "Wiegand", "OutcomingCall"}
                           << QStringList{"HTTP",           "IO",      "RFID",         "RTSP",
                                          "SIPSettings",    "Users",   "VideoQuality", "Levels",
                                          "CameraSettings", "Others",  "Apt",          "Codes",
                                          "HomeScreen",     "Wiegand", "OutcomingCall"};
    QTest::newRow("8109 1.1.0") << 25 << "8109" << QByteArray("1.1.0")
                                << QStringList{"Buttons", "HTTP",           "IO",    "RFID",
                                               "RTSP",    "SIPSettings",    "Users", "VideoQuality",
                                               "Levels",  "CameraSettings", "Others"}
                                << QStringList{"Buttons", "HTTP",           "IO",    "RFID",
                                               "RTSP",    "SIPSettings",    "Users", "VideoQuality",
                                               "Levels",  "CameraSettings", "Others"};
    // Intercoms is enabled but left unchecked by "select all", so the user has to check it by
    // hand. The 8117 rows expect the same.
    QTest::newRow("8113 1.2.2") << 17 << "8113" << QByteArray("1.2.2")
                                << QStringList{"Buttons", "IO",       "SIPSettings",
                                               "Others",  "Ringtone", "AudioSettings",
                                               "Service", "Cameras",  "Intercoms"}
                                << QStringList{"Buttons", "IO",       "SIPSettings",
                                               "Others",  "Ringtone", "AudioSettings",
                                               "Service", "Cameras"};
    QTest::newRow("8117 1.3.0") << 24 << "8117" << QByteArray("1.3.0")
                                << QStringList{"Buttons",       "IO",         "Others",  "Ringtone",
                                               "AudioSettings", "WebService", "Service", "Cameras",
                                               "Intercoms"}
                                << QStringList{"Buttons",       "IO",         "Others",  "Ringtone",
                                               "AudioSettings", "WebService", "Service", "Cameras"};
    // Differs from 1.3.0 by the two thermostat boxes. The + binds tighter than <<, so they join
    // the list before it goes into the row.
    QTest::newRow("8117 1.4.0") << 24 << "8117" << QByteArray("1.4.0")
                                << QStringList{"Buttons",       "IO",         "Others",  "Ringtone",
                                               "AudioSettings", "WebService", "Service", "Cameras",
                                               "Intercoms"} +
                                       thermostats
                                << QStringList{"Buttons",       "IO",         "Others",  "Ringtone",
                                               "AudioSettings", "WebService", "Service", "Cameras"} +
                                       thermostats;
    QTest::newRow("8118") << 22 << "8118" << QByteArray("1.0.0")
                          << QStringList{"Buttons", "IO",       "SIPSettings",
                                         "Others",  "Ringtone", "AudioSettings"}
                          << QStringList{"Buttons", "IO",       "SIPSettings",
                                         "Others",  "Ringtone", "AudioSettings"};
    // Four boxes are enabled here, yet "select all" checks none of them.
    QTest::newRow("8115: no ordinary box")
        << 21 << "8115" << QByteArray("1.2.2")
        << QStringList{"Wiegand"} + thermostats + QStringList{"OutcomingCall"} << QStringList{};
}

// One device is enough, because the options depend on the source and this test stops before the
// target page.
void tst_form_copy_device_setting::optionsBySourceFirmware()
{
    QFETCH(int, model);
    QFETCH(QString, name);
    QFETCH(QByteArray, firmware);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, checkedBySelectAll);
    open({{"02:00:00:00:00:01", 20, quint16(model), firmware.constData(), "192.168.1.20", "Source"}});
    chooseModel(name);
    click("btnNextFirstPage");
    QListWidget* source = w<QListWidget>("listSource");
    clickEntry(source, entry(source, 20));
    click("btnNextSecondPage");
    QCOMPARE(w<QStackedWidget>("stackedWidget")->currentIndex(), 2);
    QVERIFY(w<QGroupBox>("GroupBox")->isEnabled());
    QCOMPARE(optionStates(true, false), enabled);
    // Together with the line above, this shows that the page opens with nothing checked, whatever
    // the source.
    QVERIFY(optionStates(true, true).isEmpty());
    click("pb_selectAll");
    QCOMPARE(optionStates(true, true), checkedBySelectAll);
    click("pb_deselectAll");
    // Disabled boxes are looked at too, so a check mark can't stay behind on a box the user is
    // unable to clear.
    QVERIFY(optionStates(true, true).isEmpty() && optionStates(false, true).isEmpty());
}

// Uses one wizard for two sources in a row, as a new form would start with fresh boxes. The state
// of Wiegand is therefore the outcome of the earlier choice as well as the current one.
void tst_form_copy_device_setting::wiegandKeepsAnEarlierSourcesState()
{
    // The 8107's rules disable Wiegand; an 8101 source taken later finds it as they left it.
    open({{"02:00:00:00:00:01", 20, 16, "2.8.0", "192.168.1.20", "Keys"},
          {"02:00:00:00:00:02", 30, 28, "1.2.0", "192.168.1.30", "Large"}});
    // Asks for the box's state below the group box. Plain isEnabled() would be false at this
    // point, because the group itself starts out disabled.
    QVERIFY(option("Wiegand")->isEnabledTo(w<QGroupBox>("GroupBox")));
    chooseModel(QStringLiteral("8107"));
    click("btnNextFirstPage");
    clickEntry(w<QListWidget>("listSource"), entry(w<QListWidget>("listSource"), 20));
    click("btnNextSecondPage");
    QVERIFY(!option("Wiegand")->isEnabled());
    click("btnBackThirdPage");
    click("btnBackSecondPage");
    QCOMPARE(m_wizard->PageIndex(), 0);
    chooseModel(QStringLiteral("8101"));
    click("btnNextFirstPage");
    clickEntry(w<QListWidget>("listSource"), entry(w<QListWidget>("listSource"), 30));
    click("btnNextSecondPage");
    click("pb_selectAll");
    QVERIFY(!option("Wiegand")->isEnabled());
    QVERIFY(!option("Wiegand")->isChecked());
    // Shows that "select all" did work for the second source, so Wiegand stayed unchecked because
    // it was disabled.
    QVERIFY(option("OutcomingCall")->isEnabled() && option("OutcomingCall")->isChecked());
}

// With a 1.4.0 source, 1.4.3 and 1.4.0 are valid targets and 1.3.0 is not. The label and the copy
// button have to follow each change of the selection, down to zero again.
void tst_form_copy_device_setting::targetSelectionAndCount()
{
    open({{"02:00:00:00:00:01", 20, 24, "1.4.0", "192.168.1.20", "Source"},
          {"02:00:00:00:00:02", 21, 24, "1.4.3", "192.168.1.21", "A"},
          {"02:00:00:00:00:03", 22, 24, "1.4.0", "192.168.1.22", "B"},
          {"02:00:00:00:00:04", 23, 24, "1.3.0", "192.168.1.23", "C"}});
    chooseModel(QStringLiteral("8117"));
    click("btnNextFirstPage");
    clickEntry(w<QListWidget>("listSource"), entry(w<QListWidget>("listSource"), 20));
    click("btnNextSecondPage");
    click("btnNextThirdPage");
    QCOMPARE(m_wizard->PageIndex(), 3);
    QListWidget* targets = w<QListWidget>("listTarget");
    QVERIFY(!w<QPushButton>("btnCopyDevice")->isEnabled());

    // Clicks the box rather than the row, so the count must also react when the check state is
    // changed directly in the list.
    clickCheckBox(targets, entry(targets, 22));
    QVERIFY(w<QLabel>("lblNumSelect")->isVisible());
    QCOMPARE(w<QLabel>("lblNumSelect")->text(), QStringLiteral("You have selected 1 devices"));
    QVERIFY(w<QPushButton>("btnCopyDevice")->isEnabled());
    clickCheckBox(targets, entry(targets, 22));
    QCOMPARE(w<QLabel>("lblNumSelect")->text(), QStringLiteral("You have selected 0 devices"));
    QVERIFY(!w<QPushButton>("btnCopyDevice")->isEnabled());

    // Clicking a refused target gives a message of its own, which adds the version rule to the
    // list of minimum versions. Only its start and end are compared.
    clickEntry(targets, entry(targets, 23));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Not Available"));
    QVERIFY(m_prompts->texts().first().startsWith(QLatin1String(
        "This feature isn't available for this device! Because the target device must have the same "
        "version of the source device,or this device isn't available because has old version")));
    QVERIFY(m_prompts->texts().first().endsWith(QLatin1String(" - 8106 than 1.0.0\n - 8116 than 1.2.0\n")));

    click("btnSelectAllDevice");
    QCOMPARE(entry(targets, 21)->checkState(), Qt::Checked);
    QCOMPARE(entry(targets, 22)->checkState(), Qt::Checked);
    // Two and not three: "select all" passes over device 23, which has no check box.
    QCOMPARE(w<QLabel>("lblNumSelect")->text(), QStringLiteral("You have selected 2 devices"));
    QVERIFY(w<QPushButton>("btnCopyDevice")->isEnabled());
    click("btnDeselectAllDevice");
    QCOMPARE(entry(targets, 21)->checkState(), Qt::Unchecked);
    QVERIFY(!w<QPushButton>("btnCopyDevice")->isEnabled());
    QCOMPARE(w<QLabel>("lblNumSelect")->text(), QStringLiteral("You have selected 0 devices"));
}

// The last address parts 10, 9, 8 and 100 tell number order from text order: as numbers 9 comes
// before 10 and 100, as text "10" and "100" come before "9". The ids are given out of order as
// well.
void tst_form_copy_device_setting::orderingByIdAndIp()
{
    open({{"02:00:00:00:00:01", 40, 17, "1.2.2", "192.168.1.10", "Ten"},
          {"02:00:00:00:00:02", 35, 17, "1.2.2", "192.168.1.9", "Nine"},
          {"02:00:00:00:00:03", 37, 17, "1.1.0", "192.168.1.8", "Old"},
          {"02:00:00:00:00:04", 36, 17, "1.2.5", "192.168.1.100", "Hundred"}});
    chooseModel(QStringLiteral("8113"));
    click("btnNextFirstPage");
    QListWidget* source = w<QListWidget>("listSource");
    clickEntry(source, entry(source, 35));
    QVERIFY(w<QPushButton>("btnNextSecondPage")->isEnabled());
    click("rb_order_by_Ip");
    // Sorting does more than reorder: device 37, whose 1.1.0 is under the limit, is no longer
    // listed.
    QCOMPARE(texts(source), (QStringList{"35 -  Nine", "40 -  Ten", "36 -  Hundred"}));
    QVERIFY(w<QRadioButton>("rb_order_by_Ip")->isChecked());
    QVERIFY(!w<QRadioButton>("rb_order_by_Id")->isChecked());
    // Sorting drops the choice made before it. The source has to be picked again, so Next goes
    // back to disabled and no row is checked.
    QVERIFY(!w<QPushButton>("btnNextSecondPage")->isEnabled());
    for (int i = 0; i < source->count(); ++i)
        QCOMPARE(source->item(i)->checkState(), Qt::Unchecked);
    click("rb_order_by_Id");
    QCOMPARE(texts(source), (QStringList{"35 -  Nine", "36 -  Hundred", "40 -  Ten"}));
    QVERIFY(!w<QRadioButton>("rb_order_by_Ip")->isChecked());

    clickEntry(source, entry(source, 36));
    click("btnNextSecondPage");
    click("btnNextThirdPage");
    QListWidget* targets = w<QListWidget>("listTarget");
    // The target list doesn't take over the order chosen for the sources. It follows the table
    // above without source 36, and still shows the outdated device 37 until it's sorted.
    QCOMPARE(texts(targets), (QStringList{"40 -  Ten", "35 -  Nine", "37 -  Old"}));
    click("btnSelectAllDevice");
    click("rb_order_by_Ip_2");
    QCOMPARE(texts(targets), (QStringList{"35 -  Nine", "40 -  Ten"}));
    QVERIFY(!w<QPushButton>("btnCopyDevice")->isEnabled());
    // Looked up again after sorting, so the check doesn't depend on an item from before. The
    // selection made by "select all" is gone.
    QCOMPARE(entry(targets, 40)->checkState(), Qt::Unchecked);
}

// Goes through the whole wizard and checks the three signal arguments: the source id as text, the
// target ids as text and the chosen options.
void tst_form_copy_device_setting::copySendsTheChoice()
{
    open({{"02:00:00:00:00:01", 20, 16, "2.8.0", "192.168.1.20", "Source"},
          {"02:00:00:00:00:02", 22, 16, "2.8.1", "192.168.1.22", "Second"},
          {"02:00:00:00:00:03", 21, 16, "2.8.0", "192.168.1.21", "First"}});
    // The spy has to be attached before the copy button is pressed, as it records only what is
    // sent from then on.
    QSignalSpy copy(m_wizard.get(), &form_copy_device_setting::CopyDeviceEeprom);
    chooseModel(QStringLiteral("8107"));
    click("btnNextFirstPage");
    clickEntry(w<QListWidget>("listSource"), entry(w<QListWidget>("listSource"), 20));
    click("btnNextSecondPage");
    clickOption("HTTP");
    clickOption("Users");
    click("btnNextThirdPage");
    QListWidget* targets = w<QListWidget>("listTarget");
    click("btnSelectAllDevice");
    click("btnCopyDevice");
    QCOMPARE(copy.count(), 1);
    QCOMPARE(copy.first().at(0).toString(), QStringLiteral("20"));
    // The ids are expected in the order of the rows, so the test reads them from the list instead
    // of assuming a sorted order.
    QCOMPARE(copy.first().at(1).value<QList<QString>>(),
             (QList<QString>{idOf(targets->item(0)), idOf(targets->item(1))}));
    const auto options = copy.first().at(2).value<form_copy_device_setting::CHOICE_COPY_DEVICE>();
    QVERIFY(options.pdc_8107.HTTP && options.pdc_8107.Users);
    QVERIFY(!options.pdc_8107.Buttons && !options.pdc_8107.Echo);
    // A box isn't tied to the source's model: HTTP is set in the groups of other models too,
    // although the source is an 8107.
    QVERIFY(options.pdc_8102v.HTTP && options.io_module_8127.HTTP);
    // Disabled until the main window opens it again: a second press is impossible.
    QVERIFY(!m_wizard->isEnabled());
    // Sends the click directly, because click() would fail on a disabled button, and disabled is
    // what is wanted here.
    QTest::mouseClick(w<QPushButton>("btnCopyDevice"), Qt::LeftButton);
    QCOMPARE(copy.count(), 1);
}

// Maps each box to the positions of its flags in the choice structure, read as a row of bytes.
// Position is group start plus place in the group: Others is 11 in the first group and 13 + 11 =
// 24 in the second.
void tst_form_copy_device_setting::everyBoxSetsItsFlagInEveryGroup_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QVector<int>>(
        "flags"); // flag numbers of the 103 (groups: 0, 13, 27, 38, 54, 70, 82, 92, 98)
    // The first flag of the groups starting at 0, 13, 27 and 92, but the second of those starting
    // at 70 and 82, hence 71 and 83.
    QTest::newRow("Buttons") << "Buttons" << QVector<int>{0, 13, 27, 71, 83, 92};
    QTest::newRow("IO") << "IO" << QVector<int>{1, 14, 28, 42, 58, 72, 84, 93, 98};
    QTest::newRow("SIPSettings") << "SIPSettings" << QVector<int>{2, 15, 29, 43, 59, 78, 95};
    QTest::newRow("HTTP") << "HTTP" << QVector<int>{3, 16, 30, 44, 60, 100};
    QTest::newRow("RTSP") << "RTSP" << QVector<int>{4, 17, 45, 61};
    QTest::newRow("Users") << "Users" << QVector<int>{5, 18, 31, 39, 55};
    QTest::newRow("RFID") << "RFID" << QVector<int>{6, 19, 32, 41, 57};
    QTest::newRow("VideoQuality") << "VideoQuality" << QVector<int>{7, 20, 46, 62};
    QTest::newRow("Levels") << "Levels" << QVector<int>{8, 21, 33, 47, 63};
    QTest::newRow("CameraSettings") << "CameraSettings" << QVector<int>{9, 22, 48, 64};
    QTest::newRow("Others") << "Others" << QVector<int>{11, 24, 35, 51, 67, 76, 87, 97};
    QTest::newRow("OutcomingCall") << "OutcomingCall" << QVector<int>{12, 26, 37, 53, 69};
    QTest::newRow("Wiegand") << "Wiegand" << QVector<int>{25, 36, 52, 68};
    QTest::newRow("Apt") << "Apt" << QVector<int>{38, 54};
    QTest::newRow("Codes") << "Codes" << QVector<int>{40, 56};
    QTest::newRow("HomeScreen") << "HomeScreen" << QVector<int>{49, 65};
    QTest::newRow("Service") << "Service" << QVector<int>{70, 82};
    QTest::newRow("Ringtone") << "Ringtone" << QVector<int>{73, 85, 94, 101};
    QTest::newRow("AudioSettings") << "AudioSettings" << QVector<int>{74, 86, 96};
    QTest::newRow("Intercoms") << "Intercoms" << QVector<int>{75};
    QTest::newRow("Cameras") << "Cameras" << QVector<int>{77, 88};
    QTest::newRow("WebService") << "WebService" << QVector<int>{79, 89};
    QTest::newRow("ThermostatHeating") << "ThermostatHeating" << QVector<int>{80, 90};
    QTest::newRow("ThermostatCooling") << "ThermostatCooling" << QVector<int>{81, 91};
}

// Works on the unopened form: one box is set by hand and the structure is read back. Echo has no
// row, and positions 10, 23, 34, 50, 66, 99 and 102 are in no list, so they must stay 0
// throughout.
void tst_form_copy_device_setting::everyBoxSetsItsFlagInEveryGroup()
{
    QFETCH(QString, box);
    QFETCH(QVector<int>, flags);
    QCheckBox* b = option(box.toLatin1().constData());
    // No source has been chosen that could enable the box, so the test does it.
    b->setEnabled(true);
    b->setChecked(true);
    const CHOICE_COPY_DEVICE options = m_wizard->ReadCopyChoice();
    unsigned char bytes[103];
    // The byte-wise view holds only while the structure is 103 one-byte flags without padding.
    // Adding a flag stops the build here, as a reminder to renumber the positions above.
    static_assert(sizeof(options) == sizeof(bytes), "103 flags");
    std::memcpy(bytes, &options, sizeof(bytes));
    // Goes over all positions and not just the expected ones, so a box that also sets a foreign
    // flag fails, with that flag's number as the message.
    for (int i = 0; i < 103; ++i)
        QVERIFY2(bytes[i] == (flags.contains(i) ? 1 : 0), qPrintable(QString::number(i)));
}

// After the copy the form must close and be back in its starting state, ready for another run.
void tst_form_copy_device_setting::endOfTheCopyResetsAndCloses()
{
    open({{"02:00:00:00:00:01", 20, 16, "2.8.0", "192.168.1.20", "Source"},
          {"02:00:00:00:00:02", 21, 16, "2.8.0", "192.168.1.21", "Target"}});
    chooseModel(QStringLiteral("8107"));
    click("btnNextFirstPage");
    clickEntry(w<QListWidget>("listSource"), entry(w<QListWidget>("listSource"), 20));
    click("btnNextSecondPage");
    click("btnNextThirdPage");
    // Sorting comes before "select all", because it clears the selection and the copy button would
    // then be disabled.
    click("rb_order_by_Id_2");
    click("btnSelectAllDevice");
    click("btnCopyDevice");
    // Called directly, since no copy takes place in this test: the request is sent and its end is
    // reported by hand.
    m_wizard->OnFinishCopyDevice();
    QVERIFY(!m_wizard->isVisible());
    QCOMPARE(m_wizard->PageIndex(), 0);
    QCOMPARE(w<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>("cbModelDevice")->currentText(), QString());
    QCOMPARE(w<QListWidget>("listSource")->count(), 0);
    QCOMPARE(w<QListWidget>("listTarget")->count(), 0);
    // Nothing else was clicked in this pair, so both order buttons are now off.
    QVERIFY(!w<QRadioButton>("rb_order_by_Id_2")->isChecked());
    QVERIFY(!w<QPushButton>("btnNextFirstPage")->isEnabled());
}

void tst_form_copy_device_setting::closingOnAnyPage_data()
{
    QTest::addColumn<int>("page");
    for (int page = 0; page < 4; ++page)
        QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
}

// Moves on to the wanted page and closes the window there. The conditions build on each other, so
// page 3 passes through all the earlier steps.
void tst_form_copy_device_setting::closingOnAnyPage()
{
    QFETCH(int, page);
    open({{"02:00:00:00:00:01", 20, 22, "1.0.0", "192.168.1.20", "Source"},
          {"02:00:00:00:00:02", 21, 22, "1.0.0", "192.168.1.21", "Target"}});
    chooseModel(QStringLiteral("8118"));
    if (page > 0)
        click("btnNextFirstPage");
    if (page > 1) {
        clickEntry(w<QListWidget>("listSource"), entry(w<QListWidget>("listSource"), 20));
        click("btnNextSecondPage");
        // Checks some options so that there is something for closing to clear; otherwise the last
        // check would prove nothing.
        click("pb_selectAll");
    }
    if (page > 2)
        click("btnNextThirdPage");
    QCOMPARE(m_wizard->PageIndex(), page);
    m_wizard->close();
    // Checked straight after close() without waiting, so the reset has to be complete when the
    // call returns.
    QCOMPARE(m_wizard->PageIndex(), 0);
    QCOMPARE(w<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>("cbModelDevice")->currentText(), QString());
    QVERIFY(optionStates(true, true).isEmpty());
}

// The same key sequence starts the picture and, typed again, removes it. Closing the form while it
// runs has to remove it as well.
void tst_form_copy_device_setting::hiddenPicture()
{
    open({});
    m_wizard->activateWindow();
    // Key presses act as shortcuts only in the active window, so wait for activation before
    // typing.
    QVERIFY(QTest::qWaitForWindowActive(m_wizard.get()));
    auto sequence = [this]() {
        QTest::keyClick(m_wizard.get(), Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(m_wizard.get(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(m_wizard.get(), Qt::Key_1, Qt::ControlModifier);
        QTest::keyClick(m_wizard.get(), Qt::Key_9, Qt::AltModifier);
    };
    sequence();
    // Retries while events are being processed, as the picture need not be running the moment the
    // last key is released.
    QTRY_VERIFY(m_wizard->IsPictureRunning());
    QVERIFY(m_wizard->PicturePlayer());
    QVERIFY(m_wizard->PictureView()->isVisible());
    // The view covers the whole fixed 501 by 500 form and is a child of it, not a window of its
    // own.
    QCOMPARE(m_wizard->PictureView()->geometry(), QRect(0, 0, 501, 500));
    QCOMPARE(m_wizard->PictureView()->parentWidget(), static_cast<QWidget*>(m_wizard.get()));
    sequence();
    QTRY_VERIFY(!m_wizard->IsPictureRunning());
    QVERIFY(!m_wizard->PicturePlayer());
    // The video widget must be gone from the form and not merely hidden, otherwise another would
    // be added with each start.
    QVERIFY(!m_wizard->findChild<QVideoWidget*>());

    // Closing the wizard while it plays removes it too.
    sequence();
    QTRY_VERIFY(m_wizard->IsPictureRunning());
    m_wizard->close();
    QVERIFY(!m_wizard->IsPictureRunning());
    QVERIFY(!m_wizard->PicturePlayer());
    QVERIFY(!m_wizard->findChild<QVideoWidget*>());
}

// The pictures have to come from the program's own resources and be readable as animations, from
// the first frame to the last.
void tst_form_copy_device_setting::picturesAreOurOwnAnimations()
{
    const QStringList addresses = form_copy_device_setting::PictureAddresses();
    QCOMPARE(addresses.size(), 2);
    for (const QString& address : addresses) {
        QVERIFY2(address.startsWith(QLatin1String("qrc:/")), qPrintable(address)); // nothing from the network
        // QMovie takes a resource path and not a URL, so the leading "qrc" is cut off: "qrc:/x"
        // becomes ":/x".
        QMovie movie(address.mid(3));
        QVERIFY2(movie.isValid(), qPrintable(address));
        QCOMPARE(movie.frameCount(), 12);
        // Decodes the frames one after the other, as a valid header and frame count alone don't
        // show that each image can be read and has the same size.
        for (int frame = 0; frame < 12; ++frame) {
            QVERIFY(movie.jumpToNextFrame());
            QCOMPARE(movie.currentImage().size(), QSize(160, 128));
        }
    }
}

// Supplies main() with an application object, which widgets need. The include after it brings in
// the moc output for the test class, because that class is defined in a source file and not in a
// header.
QTEST_MAIN(tst_form_copy_device_setting)
#include "tst_form_copy_device_setting.moc"
