#include "form_copy_device_setting.h"
#include "ui_form_copy_device_setting.h"

#include "common/genlib_firmware.h"
#include "copy/copydevicelist.h"
#include "forms/modelpicture.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QHostAddress>
#include <QKeySequence>
#include <QListWidget>
#include <QMediaPlayer>
#include <QMediaPlaylist>
#include <QMetaType>
#include <QShortcut>
#include <QVideoWidget>

#include <algorithm>

namespace {

// The twenty option boxes the base rules enable; "Echo", "Wiegand", the two thermostat boxes and
// "OutcomingCall" keep their own enabled state.
const char* const kOrdinaryBoxes[] = {"Buttons",    "HTTP",           "IO",       "RFID",
                                      "RTSP",       "SIPSettings",    "Users",    "VideoQuality",
                                      "Levels",     "CameraSettings", "Others",   "Apt",
                                      "Codes",      "HomeScreen",     "Ringtone", "AudioSettings",
                                      "WebService", "Service",        "Cameras",  "Intercoms"};
// The other five; "Echo" stays disabled and unchecked for good.
const char* const kOtherBoxes[] = {"Echo", "Wiegand", "ThermostatHeating", "ThermostatCooling",
                                   "OutcomingCall"};

// What "Select All" (and leaving page 0) does per model.
struct BaseRule
{
    QStringList models;
    QStringList checked;     // enabled and checked
    QStringList enabledOnly; // enabled, not checked
    QStringList checkedIfOn; // checked only when enabled at that moment
    QStringList disabledOff; // disabled and unchecked
};

const QVector<BaseRule>& baseRules()
{
    static const QVector<BaseRule> rules{
        {{"8109"},
         {"Buttons", "HTTP", "IO", "RFID", "RTSP", "SIPSettings", "Users", "VideoQuality", "Levels",
          "CameraSettings", "Others"},
         {},
         {"Wiegand", "OutcomingCall"},
         {}},
        {{"8101"},
         {"Buttons", "HTTP", "IO", "RFID", "SIPSettings", "Users", "Levels", "Others"},
         {},
         {"Wiegand", "OutcomingCall"},
         {}},
        {{"8107"},
         {"Buttons", "HTTP", "IO", "RFID", "RTSP", "SIPSettings", "Users", "VideoQuality", "Levels",
          "CameraSettings", "Others"},
         {},
         {"OutcomingCall"},
         {}},
        {{"8102V", "8106V"},
         {"Apt", "Codes", "HTTP", "IO", "RFID", "RTSP", "SIPSettings", "Users", "VideoQuality", "Levels",
          "CameraSettings", "HomeScreen", "Others"},
         {},
         {"Wiegand", "OutcomingCall"},
         {}},
        {{"8118"},
         {"Buttons", "IO", "Ringtone", "SIPSettings", "AudioSettings", "Others"},
         {"Intercoms"},
         {},
         {}},
        {{"8113", "8114"},
         {"Buttons", "IO", "Ringtone", "Service", "AudioSettings", "Others", "Cameras", "SIPSettings"},
         {"Intercoms"},
         {},
         {"WebService"}},
        {{"8117"},
         {"Buttons", "IO", "Ringtone", "Service", "AudioSettings", "Others", "Cameras", "WebService"},
         {"Intercoms"},
         {"ThermostatCooling", "ThermostatHeating", "OutcomingCall"},
         {}},
        {{"8116"},
         {"Buttons", "IO", "Ringtone", "Service", "AudioSettings", "Others", "Cameras", "WebService"},
         {},
         {"ThermostatCooling", "ThermostatHeating", "OutcomingCall"},
         {}},
    };
    return rules;
}

// What the source's firmware allows per model (leaving page 1).
struct VersionGate
{
    QStringList boxes;
    unsigned char major;
    unsigned char minor;
    unsigned char patch;
    bool comparePatch;
};

struct FirmwareRule
{
    QStringList models;
    QStringList disabled;
    QStringList enabled;
    QVector<VersionGate> gates;
};

const QVector<FirmwareRule>& firmwareRules()
{
    static const QVector<FirmwareRule> rules{
        {{"8101"},
         {"RTSP", "CameraSettings", "VideoQuality", "ThermostatHeating", "ThermostatCooling"},
         {},
         {{{"OutcomingCall"}, 1, 2, 0, true}}},
        {{"8109"},
         {"ThermostatHeating", "ThermostatCooling"},
         {"RTSP", "CameraSettings", "VideoQuality"},
         {{{"OutcomingCall", "Wiegand"}, 1, 2, 0, true}}},
        {{"8107"},
         {"Wiegand", "ThermostatHeating", "ThermostatCooling"},
         {"CameraSettings", "VideoQuality"},
         {{{"HTTP", "RTSP"}, 2, 2, 0, false},
          {{"SIPSettings"}, 2, 1, 2, true},
          {{"OutcomingCall"}, 2, 6, 0, true}}},
        {{"8102V"},
         {"ThermostatHeating", "ThermostatCooling"},
         {},
         {{{"HTTP", "RTSP"}, 2, 2, 0, false},
          {{"SIPSettings"}, 2, 1, 2, true},
          {{"Wiegand"}, 2, 4, 0, true},
          {{"OutcomingCall"}, 2, 6, 0, true}}},
        {{"8106V"},
         {"ThermostatHeating", "ThermostatCooling"},
         {"HTTP", "RTSP", "SIPSettings", "Wiegand", "OutcomingCall"},
         {}},
        {{"8113"},
         {"Wiegand", "OutcomingCall", "WebService", "ThermostatHeating", "ThermostatCooling"},
         {"SIPSettings"},
         {{{"IO", "Ringtone"}, 1, 2, 1, true}}},
        {{"8114"},
         {"Wiegand", "OutcomingCall", "WebService", "ThermostatHeating", "ThermostatCooling"},
         {},
         {{{"IO", "Ringtone"}, 1, 0, 0, true}}},
        {{"8117"},
         {"Wiegand", "OutcomingCall", "SIPSettings"},
         {"WebService"},
         {{{"ThermostatHeating", "ThermostatCooling"}, 1, 4, 0, true}}},
        {{"8116"},
         {"Wiegand", "OutcomingCall"},
         {"WebService"},
         {{{"ThermostatHeating", "ThermostatCooling"}, 1, 2, 0, true}}},
        {{"8118"},
         {"Wiegand", "OutcomingCall", "ThermostatHeating", "ThermostatCooling", "Intercoms"},
         {},
         {}},
        {{"8128"}, {"Wiegand", "ThermostatHeating", "ThermostatCooling"}, {}, {}},
    };
    return rules;
}

QString entryText(const NorvaDevice& device)
{
    return QString::number(device.DeviceID) + QStringLiteral(" -  ") + device.Description;
}

bool firmwareAtLeast(const NorvaDevice& device, const unsigned char version[3])
{
    return GENLIB__FirmwareVersionAtLeast(device.FirmwareVersion[2], device.FirmwareVersion[1],
                                          device.FirmwareVersion[0], version[0], version[1], version[2],
                                          true);
}

QString modelName(const NorvaDevice& device)
{
    return GENLIB__GetDeviceModelNameFromModelID(device.ModelID);
}

} // namespace

form_copy_device_setting::form_copy_device_setting(QWidget* parent)
    : QDialog(parent), ui(new Ui::form_copy_device_setting)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size());
    ui->lblNumSelect->hide();
    ui->btnCopyDevice->setEnabled(false);
    ui->btnNextFirstPage->setEnabled(false);
    ui->btnNextSecondPage->setEnabled(false);
    ui->btnNextThirdPage->setEnabled(true);
    m_pageIndex = 0;
    ui->stackedWidget->setCurrentIndex(0);
    ui->img->setPixmap(QPixmap(QStringLiteral(":/images/IconKeys/copy-background.png")));
    ui->btnCopyDevice->setIcon(QIcon(QStringLiteral(":/images/IconKeys/copyIcon.png")));
    ui->btnCopyDevice->setIconSize(QSize(18, 18));
    setWindowTitle(tr("Copy Devices"));
    qRegisterMetaType<form_copy_device_setting::CHOICE_COPY_DEVICE>(
        "form_copy_device_setting::CHOICE_COPY_DEVICE");
    qRegisterMetaType<NorvaDevice>("NorvaDevice");
    connect(ui->listSource, &QListWidget::itemClicked, this,
            &form_copy_device_setting::onSourceListItemClicked, Qt::AutoConnection);
    connect(ui->listTarget, &QListWidget::itemClicked, this,
            &form_copy_device_setting::onTargetListItemClicked, Qt::AutoConnection);
    m_shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+R,Ctrl+O,Ctrl+1,Alt+9")), this);
    m_shortcut->setContext(Qt::WindowShortcut);
    connect(m_shortcut, &QShortcut::activated, this, &form_copy_device_setting::EasterEggStart,
            Qt::AutoConnection);
    ui->GroupBox->setEnabled(false);
    box("Echo")->setChecked(false);
    box("Echo")->setEnabled(false);
    SetOptionToolTips();
    QFont title(QStringLiteral("MS Shell Dlg 2"), 8);
    title.setBold(true);
    for (QWidget* w : {static_cast<QWidget*>(ui->lblTitle), static_cast<QWidget*>(ui->lblQuestion),
                       static_cast<QWidget*>(ui->lblQuestionThirdPage), static_cast<QWidget*>(ui->lblTarget)})
        w->setFont(title);
    QFont italic(QStringLiteral("MS Shell Dlg 2"), 8);
    italic.setItalic(true);
    ui->label->setFont(italic);
    italic.setPointSize(7);
    ui->lblMessage->setFont(italic);
}

form_copy_device_setting::~form_copy_device_setting()
{
    stopPicture();
    delete m_shortcut;
    delete ui;
}

QCheckBox* form_copy_device_setting::box(const char* flag) const
{
    return findChild<QCheckBox*>(QStringLiteral("CheckBox_") + QLatin1String(flag));
}

CHOICE_COPY_DEVICE form_copy_device_setting::ReadCopyChoice()
{
    auto on = [this](const char* flag) { return box(flag)->isChecked(); };
    CHOICE_COPY_DEVICE& c = m_copyOptions;
    c.pdc_8107 = {on("Buttons"), on("IO"),     on("SIPSettings"),  on("HTTP"),   on("RTSP"),
                  on("Users"),   on("RFID"),   on("VideoQuality"), on("Levels"), on("CameraSettings"),
                  on("Echo"),    on("Others"), on("OutcomingCall")};
    c.pdc_8109 = {on("Buttons"), on("IO"),     on("SIPSettings"),  on("HTTP"),         on("RTSP"),
                  on("Users"),   on("RFID"),   on("VideoQuality"), on("Levels"),       on("CameraSettings"),
                  on("Echo"),    on("Others"), on("Wiegand"),      on("OutcomingCall")};
    c.pdc_8101 = {on("Buttons"), on("IO"),   on("SIPSettings"), on("HTTP"),    on("Users"),        on("RFID"),
                  on("Levels"),  on("Echo"), on("Others"),      on("Wiegand"), on("OutcomingCall")};
    const CHOICE_COPY_DEVICE::PDC_KEYPAD keypad{
        on("Apt"),          on("Users"),       on("Codes"),          on("RFID"),
        on("IO"),           on("SIPSettings"), on("HTTP"),           on("RTSP"),
        on("VideoQuality"), on("Levels"),      on("CameraSettings"), on("HomeScreen"),
        on("Echo"),         on("Others"),      on("Wiegand"),        on("OutcomingCall")};
    c.pdc_8102v = keypad;
    c.pdc_8106v = keypad;
    c.intercom = {on("Service"),    on("Buttons"),           on("IO"),
                  on("Ringtone"),   on("AudioSettings"),     on("Intercoms"),
                  on("Others"),     on("Cameras"),           on("SIPSettings"),
                  on("WebService"), on("ThermostatHeating"), on("ThermostatCooling")};
    c.intercom_8116 = {on("Service"),           on("Buttons"),          on("IO"),      on("Ringtone"),
                       on("AudioSettings"),     on("Others"),           on("Cameras"), on("WebService"),
                       on("ThermostatHeating"), on("ThermostatCooling")};
    c.audio_intercom_8118 = {on("Buttons"),       on("IO"),    on("Ringtone"), on("SIPSettings"),
                             on("AudioSettings"), on("Others")};
    c.io_module_8127 = {on("IO"), false, on("HTTP"), on("Ringtone"), false};
    return c;
}

void form_copy_device_setting::SetOptionToolTips()
{
    auto tip = [](const QStringList& pictures, const QString& text) {
        QString html;
        for (const QString& picture : pictures)
            html += QStringLiteral("<img src='") + picture + QStringLiteral("'>");
        return html + QStringLiteral("<br>") + text;
    };
    box("VideoQuality")
        ->setToolTip(tip({QStringLiteral(":/images/IconKeys/video_quality.png")},
                         tr("Set the video quality of:<br> - Lan Voip Client") +
                             QString(58, QLatin1Char(' ')) +
                             tr("<br> - Monitor Norva<br> - Wan voip client")));
    box("Levels")->setToolTip(tip({QStringLiteral(":/images/IconKeys/levels.png")},
                                  tr("Set the levels of:<br> - Microphone<br> - LoudSpeaker<br> - "
                                     "RingtoneVolume<br> - Max ringing time")));
    box("CameraSettings")
        ->setToolTip(
            tip({QStringLiteral(":/images/IconKeys/camera_settings.png")},
                tr("Set the camera settings:<br> - Default camera id<br> - Aux camera<br> - Aux camera "
                   "name<br> - Advanced camera settings")));
    box("Others")->setToolTip(tip(
        {QStringLiteral(":/images/IconKeys/others_1.png"), QStringLiteral(":/images/IconKeys/others_2.png")},
        tr(" - Noise attenuation<br> - Keep Alive<br> - Languages")));
    box("HomeScreen")
        ->setToolTip(tip({QStringLiteral(":/images/IconKeys/home_screen.png")}, tr(" - Home Screen")));
    box("AudioSettings")
        ->setToolTip(tip({QStringLiteral(":/images/IconKeys/audio_settings.png")},
                         tr("<br> - Ring tone id") + QString(101, QLatin1Char(' ')) +
                             tr("<br> - Ringing max time<br> - Noise Att.<br> - Privacy Time")));
}

void form_copy_device_setting::DisableOptionCheckBoxes()
{
    for (const char* name : kOrdinaryBoxes)
        box(name)->setEnabled(false);
}

void form_copy_device_setting::CollectDeviceModels()
{
    m_modelNames.clear();
    for (const NorvaDevice& d : CopyDeviceListInMacOrder(m_devices)) {
        const QString name = modelName(d);
        if (name != QLatin1String("8127") && !m_modelNames.contains(name))
            m_modelNames.append(name);
    }
    m_modelNames.prepend(QString());
}

void form_copy_device_setting::FillModelComboBox()
{
    ui->cbModelDevice->clear();
    CollectDeviceModels();
    ui->cbModelDevice->addItems(m_modelNames);
}

void form_copy_device_setting::MinimumFirmware(unsigned short modelId, unsigned char version[3])
{
    version[0] = version[1] = version[2] = 0;
    switch (modelId) {
    case 16:
    case 18:
        version[0] = 2, version[1] = 1, version[2] = 3;
        break;
    case 17:
    case 21:
        version[0] = 1, version[1] = 2, version[2] = 2;
        break;
    case 19:
    case 22:
    case 25:
    case 26:
    case 28:
        version[0] = 1;
        break;
    case 24:
        version[0] = 1, version[1] = 3;
        break;
    case 27:
        version[0] = 1, version[1] = 2;
        break;
    default:
        break;
    }
}

bool form_copy_device_setting::firmwareAtLeastMinimum(const NorvaDevice& device)
{
    unsigned char minimum[3];
    MinimumFirmware(device.ModelID, minimum);
    return firmwareAtLeast(device, minimum);
}

QList<NorvaDevice> form_copy_device_setting::devicesOfChosenModel() const
{
    QList<NorvaDevice> out;
    for (const NorvaDevice& d : CopyDeviceListInMacOrder(m_devices)) {
        if (d.DeviceID != NorvaDevice::NotInitializedId && modelName(d) == m_chosenModel)
            out.append(d);
    }
    return out;
}

QString form_copy_device_setting::idToken(const QListWidgetItem* item)
{
    return item ? item->text().split(QStringLiteral(" - ")).first() : QString();
}

QString form_copy_device_setting::sourceToken() const
{
    return idToken(ui->listSource->item(m_sourceRow));
}

bool form_copy_device_setting::isSelectable(const QListWidgetItem* item) const
{
    return item && item->data(Qt::CheckStateRole).isValid();
}

bool form_copy_device_setting::IsTargetDeviceCompatible(const NorvaDevice& target)
{
    const QString source = sourceToken();
    for (const NorvaDevice& d : devicesOfChosenModel()) {
        if (QString::number(d.DeviceID) != source || d.FirmwareVersion[2] != target.FirmwareVersion[2] ||
            d.FirmwareVersion[1] != target.FirmwareVersion[1])
            continue;
        unsigned char minimum[3];
        MinimumFirmware(d.ModelID, minimum);
        return firmwareAtLeast(target, minimum);
    }
    return false;
}

bool form_copy_device_setting::IsTargetRowCompatible(int row)
{
    const QString token = idToken(ui->listTarget->item(row));
    NorvaDevice target;
    for (const NorvaDevice& d : devicesOfChosenModel()) {
        if (QString::number(d.DeviceID) == token)
            target = d;
    }
    return IsTargetDeviceCompatible(target);
}

namespace {

void addEntry(QListWidget* list, const QString& text, const NorvaDevice& device, bool selectable)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, QVariant::fromValue(device));
    const QString icon = modelPicturePath(device.ModelID);
    item->setData(Qt::DecorationRole, icon.isEmpty() ? QIcon() : QIcon(icon));
    item->setSizeHint(QSize(0, 30)); // the width follows the list
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (selectable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setBackground(QColor(255, 0, 0, 230));
    }
    list->addItem(item);
    list->setIconSize(QSize(30, 30));
}

} // namespace

void form_copy_device_setting::AddSelectableDeviceItem(QListWidget* list, const QString& text,
                                                       const NorvaDevice& device)
{
    addEntry(list, text, device, true);
}

void form_copy_device_setting::AddUnavailableDeviceItem(QListWidget* list, const QString& text,
                                                        const NorvaDevice& device)
{
    addEntry(list, text, device, false);
}

bool form_copy_device_setting::CompareDevicesByIp(const NorvaDevice& a, const NorvaDevice& b)
{
    return QHostAddress(a.IpAddress_Str).toIPv4Address() < QHostAddress(b.IpAddress_Str).toIPv4Address();
}

QStringList form_copy_device_setting::PictureAddresses()
{
    return {QStringLiteral("qrc:/images/animations/copy-devices.gif"),
            QStringLiteral("qrc:/images/animations/door-entry.gif")};
}

// --- Opening and the pages --------------------------------------------------------------------

void form_copy_device_setting::OnAddDeviceModelToCopyDeviceForm(NorvaDevices* devices)
{
    m_devices = devices;
    FillModelComboBox();
}

void form_copy_device_setting::on_cbModelDevice_currentTextChanged(const QString& text)
{
    m_chosenModel = text;
    ui->lblNumSelect->hide();
    ui->btnCopyDevice->setEnabled(false);
    ui->listSource->clear();
    ui->listTarget->clear();
    if (text.isEmpty()) {
        ui->btnNextFirstPage->setEnabled(false);
        return;
    }
    ui->btnNextFirstPage->setEnabled(true);
    for (const NorvaDevice& d : devicesOfChosenModel()) {
        if (firmwareAtLeastMinimum(d))
            AddSelectableDeviceItem(ui->listSource, entryText(d), d);
        else
            AddUnavailableDeviceItem(ui->listSource, entryText(d), d);
    }
}

void form_copy_device_setting::onSourceListItemClicked(QListWidgetItem* item)
{
    ui->lblNumSelect->hide();
    ui->btnCopyDevice->setEnabled(false);
    ui->btnNextSecondPage->setEnabled(false);
    m_sourceRow = ui->listSource->row(item);
    if (!isSelectable(item)) {
        Prompts::instance().message(
            this, Prompts::Icon::Warning, tr("Not Available"),
            tr("This device isn't available because has old version that not support this feature.\n") +
                tr("Upgrade the software with a version greater:\n") + tr(" - 8107/8102 than 2.1.3\n") +
                tr(" - 8113 than 1.2.x\n") + tr(" - 8114 than 1.0.x\n") + tr(" - 8118 than 1.0.x\n") +
                tr(" - 81x4 than 1.0.x\n") + tr(" - 8117 than 1.3.x\n") + tr(" - 8106 than 1.0.0\n") +
                tr(" - 8116 than 1.2.0\n"));
        return;
    }
    uncheckListEntries(ui->listSource);
    item->setCheckState(Qt::Checked);
    ui->listSource->setCurrentItem(item);
    ui->btnNextSecondPage->setEnabled(true);

    ui->listTarget->clear();
    const QString source = idToken(item);
    for (const NorvaDevice& d : devicesOfChosenModel()) {
        if (QString::number(d.DeviceID) == source)
            continue;
        if (IsTargetDeviceCompatible(d))
            AddSelectableDeviceItem(ui->listTarget, entryText(d), d);
        else
            AddUnavailableDeviceItem(ui->listTarget, entryText(d), d);
    }
}

void form_copy_device_setting::onTargetListItemClicked(QListWidgetItem* item)
{
    if (!isSelectable(item)) {
        Prompts::instance().message(
            this, Prompts::Icon::Warning, tr("Not Available"),
            tr("This feature isn't available for this device! Because the target device must have the same "
               "version of the source device,") +
                tr("or this device isn't available because has old version that not support this "
                   "feature.\n") +
                tr("Upgrade the software with a version greater:\n") + tr(" - 8107/8102 than 2.1.3\n") +
                tr(" - 8113 than 1.2.x\n") + tr(" - 8114 than 1.0.x\n") + tr(" - 8118 than 1.0.x\n") +
                tr(" - 81x4 than 1.0.x\n") + tr(" - 8117 than 1.3.x\n") + tr(" - 8106 than 1.0.0\n") +
                tr(" - 8116 than 1.2.0\n"));
        return;
    }
    int count = 0;
    for (int i = 0; i < ui->listTarget->count(); ++i) {
        if (ui->listTarget->item(i)->checkState() == Qt::Checked)
            ++count;
    }
    updateSelectedCount(count);
}

void form_copy_device_setting::updateSelectedCount(int count)
{
    ui->lblNumSelect->show();
    ui->btnCopyDevice->setEnabled(count > 0);
    ui->lblNumSelect->setText(tr("You have selected ") + QString::number(count) + tr(" devices"));
}

void form_copy_device_setting::on_btnSelectAllDevice_released()
{
    int count = 0;
    for (int i = 0; i < ui->listTarget->count(); ++i) {
        if (IsTargetRowCompatible(i)) {
            ui->listTarget->item(i)->setCheckState(Qt::Checked);
            ++count;
        }
    }
    updateSelectedCount(count);
}

void form_copy_device_setting::on_btnDeselectAllDevice_released()
{
    uncheckListEntries(ui->listTarget);
    ui->btnCopyDevice->setEnabled(false);
    ui->lblNumSelect->setText(tr("You have selected 0 devices"));
}

void form_copy_device_setting::uncheckListEntries(QListWidget* list)
{
    for (int i = 0; i < list->count(); ++i) {
        if (isSelectable(list->item(i)))
            list->item(i)->setCheckState(Qt::Unchecked);
    }
}

void form_copy_device_setting::on_pb_selectAll_released()
{
    DisableOptionCheckBoxes();
    for (const BaseRule& rule : baseRules()) {
        if (!rule.models.contains(m_chosenModel))
            continue;
        for (const QString& name : rule.checked) {
            box(name.toLatin1().constData())->setEnabled(true);
            box(name.toLatin1().constData())->setChecked(true);
        }
        for (const QString& name : rule.enabledOnly)
            box(name.toLatin1().constData())->setEnabled(true);
        for (const QString& name : rule.checkedIfOn) {
            QCheckBox* b = box(name.toLatin1().constData());
            if (b->isEnabledTo(ui->GroupBox))
                b->setChecked(true);
        }
        for (const QString& name : rule.disabledOff) {
            box(name.toLatin1().constData())->setEnabled(false);
            box(name.toLatin1().constData())->setChecked(false);
        }
    }
}

void form_copy_device_setting::on_pb_deselectAll_released()
{
    for (const char* name : kOrdinaryBoxes)
        box(name)->setChecked(false);
    for (const char* name : kOtherBoxes) {
        if (qstrcmp(name, "Echo") != 0)
            box(name)->setChecked(false);
    }
}

void form_copy_device_setting::applyOptionFirmwareRules()
{
    const QListWidgetItem* current = ui->listSource->currentItem();
    const NorvaDevice source = current ? current->data(Qt::UserRole).value<NorvaDevice>() : NorvaDevice();
    ui->GroupBox->setEnabled(true);
    for (const FirmwareRule& rule : firmwareRules()) {
        if (!rule.models.contains(m_chosenModel))
            continue;
        for (const QString& name : rule.disabled)
            box(name.toLatin1().constData())->setEnabled(false);
        for (const QString& name : rule.enabled)
            box(name.toLatin1().constData())->setEnabled(true);
        for (const VersionGate& gate : rule.gates) {
            const bool allowed = GENLIB__FirmwareVersionAtLeast(
                source.FirmwareVersion[2], source.FirmwareVersion[1], source.FirmwareVersion[0], gate.major,
                gate.minor, gate.patch, gate.comparePatch);
            for (const QString& name : gate.boxes)
                box(name.toLatin1().constData())->setEnabled(allowed);
        }
    }
}

void form_copy_device_setting::showPage(int index)
{
    m_pageIndex = index;
    // Indexes outside the pages (passed through while closing) show nothing new.
    if (index >= 0 && index < ui->stackedWidget->count())
        ui->stackedWidget->setCurrentIndex(index);
}

void form_copy_device_setting::on_btnNextFirstPage_released()
{
    ui->btnNextFirstPage->setEnabled(false);
    ui->btnNextSecondPage->setEnabled(false);
    ui->btnCopyDevice->setEnabled(false);
    on_pb_selectAll_released();
    on_pb_deselectAll_released();
    showPage(m_pageIndex + 1);
}

void form_copy_device_setting::on_btnNextSecondPage_released()
{
    ui->btnNextFirstPage->setEnabled(false);
    ui->btnNextSecondPage->setEnabled(false);
    ui->btnCopyDevice->setEnabled(false);
    ui->GroupBox->setEnabled(false);
    applyOptionFirmwareRules();
    showPage(m_pageIndex + 1);
}

void form_copy_device_setting::on_btnNextThirdPage_released()
{
    ui->btnNextFirstPage->setEnabled(false);
    ui->btnNextSecondPage->setEnabled(false);
    ui->btnCopyDevice->setEnabled(false);
    showPage(m_pageIndex + 1);
}

void form_copy_device_setting::on_btnBackFourthPage_released()
{
    on_btnDeselectAllDevice_released();
    on_pb_deselectAll_released();
    uncheckOrderingButtons(false, true);
    showPage(m_pageIndex - 1);
}

void form_copy_device_setting::on_btnBackThirdPage_released()
{
    uncheckListEntries(ui->listSource);
    on_pb_deselectAll_released();
    uncheckOrderingButtons(true, true);
    showPage(m_pageIndex - 1);
}

void form_copy_device_setting::on_btnBackSecondPage_released()
{
    uncheckListEntries(ui->listSource);
    ui->cbModelDevice->setCurrentIndex(0);
    uncheckOrderingButtons(true, true);
    showPage(m_pageIndex - 1);
}

void form_copy_device_setting::uncheckOrderingButtons(bool sourceList, bool targetList)
{
    if (sourceList) {
        ui->rb_order_by_Id->setChecked(false);
        ui->rb_order_by_Ip->setChecked(false);
    }
    if (targetList) {
        ui->rb_order_by_Id_2->setChecked(false);
        ui->rb_order_by_Ip_2->setChecked(false);
    }
}

// --- Ordering -------------------------------------------------------------------------------------

void form_copy_device_setting::orderList(QListWidget* list, bool byIp)
{
    QList<NorvaDevice> records;
    for (int i = 0; i < list->count(); ++i) {
        if (isSelectable(list->item(i)))
            records.append(list->item(i)->data(Qt::UserRole).value<NorvaDevice>());
    }
    list->clear();
    if (byIp) {
        std::stable_sort(records.begin(), records.end(), &form_copy_device_setting::CompareDevicesByIp);
    } else {
        std::stable_sort(records.begin(), records.end(),
                         [](const NorvaDevice& a, const NorvaDevice& b) { return a.DeviceID < b.DeviceID; });
    }
    for (const NorvaDevice& d : records) {
        if (firmwareAtLeastMinimum(d))
            AddSelectableDeviceItem(list, entryText(d), d);
        else
            AddUnavailableDeviceItem(list, entryText(d), d);
    }
}

void form_copy_device_setting::on_rb_order_by_Id_released()
{
    uncheckOrderingButtons(true, false);
    ui->rb_order_by_Id->setChecked(true);
    orderList(ui->listSource, false);
    ui->btnNextSecondPage->setEnabled(false);
}

void form_copy_device_setting::on_rb_order_by_Ip_released()
{
    uncheckOrderingButtons(true, false);
    ui->rb_order_by_Ip->setChecked(true);
    orderList(ui->listSource, true);
    ui->btnNextSecondPage->setEnabled(false);
}

void form_copy_device_setting::on_rb_order_by_Id_2_released()
{
    uncheckOrderingButtons(false, true);
    ui->rb_order_by_Id_2->setChecked(true);
    orderList(ui->listTarget, false);
    ui->btnCopyDevice->setEnabled(false);
}

void form_copy_device_setting::on_rb_order_by_Ip_2_released()
{
    uncheckOrderingButtons(false, true);
    ui->rb_order_by_Ip_2->setChecked(true);
    orderList(ui->listTarget, true);
    ui->btnCopyDevice->setEnabled(false);
}

// --- Copy and end ---------------------------------------------------------------------------------

void form_copy_device_setting::on_btnCopyDevice_released()
{
    const QString source = sourceToken();
    QList<QString> targets;
    for (int i = 0; i < ui->listTarget->count(); ++i) {
        if (ui->listTarget->item(i)->checkState() == Qt::Checked)
            targets.append(idToken(ui->listTarget->item(i)));
    }
    // Until the main window opens the wizard again.
    setEnabled(false);
    emit CopyDeviceEeprom(source, targets, ReadCopyChoice());
}

void form_copy_device_setting::OnFinishCopyDevice()
{
    on_btnBackFourthPage_released();
    on_btnBackThirdPage_released();
    on_btnBackSecondPage_released();
    showPage(0);
    uncheckOrderingButtons(true, true);
    ui->listSource->clear();
    ui->listTarget->clear();
    close();
}

void form_copy_device_setting::closeEvent(QCloseEvent* event)
{
    on_btnBackFourthPage_released();
    on_btnBackThirdPage_released();
    on_btnBackSecondPage_released();
    showPage(0);
    event->accept();
    stopPicture();
}

// --- Hidden picture -------------------------------------------------------------------------------

void form_copy_device_setting::EasterEggStart()
{
    qDebug() << "EasterEgg";
    if (m_pictureRunning) {
        stopPicture();
        return;
    }
    m_pictureRunning = true;
    m_player = new QMediaPlayer();
    m_pictureView = new QVideoWidget(this);
    m_player->setVideoOutput(m_pictureView);
    m_playlist = new QMediaPlaylist();
    for (const QString& address : PictureAddresses())
        m_playlist->addMedia(QUrl(address));
    m_playlist->setPlaybackMode(QMediaPlaylist::Loop);
    m_player->setPlaylist(m_playlist);
    m_pictureView->setGeometry(0, 0, 501, 500);
    m_pictureView->show();
    m_player->play();
}

void form_copy_device_setting::stopPicture()
{
    m_pictureRunning = false;
    if (!m_player)
        return;
    m_player->stop();
    m_pictureView->hide();
    delete m_player;
    delete m_pictureView;
    delete m_playlist;
    m_player = nullptr;
    m_pictureView = nullptr;
    m_playlist = nullptr;
}
