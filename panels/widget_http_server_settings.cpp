#include "widget_http_server_settings.h"
#include "ui_widget_http_server_settings.h"

#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "loadguard.h"
#include "panelmessages.h"

#include "common/appsettings.h"
#include "common/genlib_address.h"
#include "devicemodel/eeprom__section_http_server_settings.h"

#include <QDebug>
#include <QKeyEvent>

namespace {

using Http = eeprom__section_http_server_settings;

constexpr uint32_t kControlPageBit = 0x01;
constexpr uint32_t kAutoRefreshBit = 0x02;
constexpr uint32_t kRelay1TrigBit = 0x04;
constexpr uint32_t kRelay2TrigBit = 0x08;
constexpr uint32_t kDefaultFlags = 0xFD;
constexpr uint16_t kDefaultPort = 80;
// A text field of 31 characters and its NUL.
constexpr uint32_t kTextField = widget_http_server_settings::TextMaxLength + 1;

} // namespace

widget_http_server_settings::widget_http_server_settings(QWidget* parent)
    : QWidget(parent), ui(new Ui::widget_http_server_settings)
{
    ui->setupUi(this);
    m_urls = {{
        {ui->chkEnableUrl_Relay1Trig, ui->txtUrlRelay1Trig, ui->lblUrlRelay1Trig, ui->lblUrl_Relay1Trig__Warnings, {}, 2,
         &Http::Get_HttpServerSettings__Relay1TrigUrl, &Http::Set_HttpServerSettings__Relay1TrigUrl, "/RELAY/1/TRIG"},
        {ui->chkEnableUrl_Relay2Trig, ui->txtUrlRelay2Trig, ui->lblUrlRelay2Trig, ui->lblUrl_Relay2Trig__Warnings, {}, 3,
         &Http::Get_HttpServerSettings__Relay2TrigUrl, &Http::Set_HttpServerSettings__Relay2TrigUrl, "/RELAY/2/TRIG"},
        {ui->chkEnableUrl_Relay1GetStatus, ui->txtUrlRelay1GetStatus, ui->lblUrlRelay1GetStatus,
         ui->lblUrl_Relay1GetStatus__Warnings, {}, 4, &Http::Get_HttpServerSettings__Relay1GetStatusUrl,
         &Http::Set_HttpServerSettings__Relay1GetStatusUrl, "/RELAY/1/GETSTATUS"},
        {ui->chkEnableUrl_Relay2GetStatus, ui->txtUrlRelay2GetStatus, ui->lblUrlRelay2GetStatus,
         ui->lblUrl_Relay2GetStatus__Warnings, {}, 5, &Http::Get_HttpServerSettings__Relay2GetStatusUrl,
         &Http::Set_HttpServerSettings__Relay2GetStatusUrl, "/RELAY/2/GETSTATUS"},
        {ui->chkEnableUrl_Input1GetStatus, ui->txtUrlInput1GetStatus, ui->lblUrlInput1GetStatus,
         ui->lblUrl_Input1GetStatus__Warnings, {}, 6, &Http::Get_HttpServerSettings__Input1GetStatusUrl,
         &Http::Set_HttpServerSettings__Input1GetStatusUrl, "/INPUT/1/GETSTATUS"},
        {ui->chkEnableUrl_Input2GetStatus, ui->txtUrlInput2GetStatus, ui->lblUrlInput2GetStatus,
         ui->lblUrl_Input2GetStatus__Warnings, {}, 7, &Http::Get_HttpServerSettings__Input2GetStatusUrl,
         &Http::Set_HttpServerSettings__Input2GetStatusUrl, "/INPUT/2/GETSTATUS"},
    }};
    for (Url& url : m_urls) {
        url.text = DeviceTextInput(url.edit, kTextField, url.warning);
        url.edit->setMaxLength(TextMaxLength);
        // Paths come from the device: shown as typed, never as markup.
        url.address->setTextFormat(Qt::PlainText);
        url.address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    ui->lblUrlRelaysControlPage->setTextFormat(Qt::PlainText);
    ui->lblUrlRelaysControlPage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_username = DeviceTextInput(ui->txtHttpServerAuthenticationUsername, kTextField,
                                 ui->lblHttpServerAuthenticationUsername__Warnings);
    m_password = DeviceTextInput(ui->txtHttpServerAuthenticationPassword, kTextField,
                                 ui->lblHttpServerAuthenticationPassword__Warnings);

    QStringList texts{tr("Disabled")};
    QVector<int> periods{0};
    for (int s = 5; s <= 30; s += 5)
        periods << s;
    for (int s = 40; s <= 200; s += 10)
        periods << s;
    for (int i = 1; i < periods.size(); ++i)
        texts << QString::number(periods.at(i));
    ComboField::fill(ui->cmbRelaysControlPage_RefreshTimeout, texts, periods);
    ui->cmbRelaysControlPage_RefreshTimeout->setCurrentIndex(0);
    // Automatic refresh off reads as "Disabled" whatever period is stored.
    m_refresh = new ComboField(
        ui->cmbRelaysControlPage_RefreshTimeout,
        [this] {
            if (!m_local)
                return -1;
            return m_local->Get_HttpServerSettings__AutoRefreshEnabled()
                       ? int(m_local->Get_HttpServerSettings__AutoRefreshTimeoutInSeconds())
                       : 0;
        },
        [this](int period) {
            m_local->Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(uint8_t(period));
            const uint32_t flags = m_local->Get_HttpServerSettings__Flags();
            m_local->Set_HttpServerSettings__Flags(period != 0 ? flags | kAutoRefreshBit : flags & ~kAutoRefreshBit);
        },
        this);
    connect(m_refresh, &ComboField::edited, this, &widget_http_server_settings::OnComboBoxParameter_CurrentIndexChanged);

    for (QLineEdit* edit : {ui->txtHttpServerListenPort, ui->txtHttpServerAuthenticationUsername,
                            ui->txtHttpServerAuthenticationPassword})
        connect(edit, &QLineEdit::textChanged, this, &widget_http_server_settings::OnTextBoxParameterChanged);
    for (QCheckBox* box : {ui->chkHttpServerEnabled, ui->chkHttpServerAuthenticationEnabled, ui->chkEnableRelaysControlPage})
        connect(box, &QCheckBox::clicked, this, &widget_http_server_settings::OnCheckBoxParameter_Changed);
    for (Url& url : m_urls) {
        connect(url.edit, &QLineEdit::textChanged, this, &widget_http_server_settings::OnTextBoxParameterChanged);
        connect(url.enable, &QCheckBox::clicked, this, &widget_http_server_settings::OnCheckBoxParameter_Changed);
    }
    for (QWidget* box : {ui->chkEnableUrl_Relay1Trig, ui->chkEnableUrl_Relay2Trig, ui->chkEnableRelaysControlPage})
        box->installEventFilter(this);
}

widget_http_server_settings::~widget_http_server_settings()
{
    delete ui;
}

QString widget_http_server_settings::DefaultPassword()
{
    return AppSettings().GetValueOrDefault(QString::fromLatin1(APP_SETTING__DEFAULT_HTTP_PASSWORD));
}

void widget_http_server_settings::SetWidgetParameters(unsigned char* localImage, unsigned char* deviceImage,
                                                      uint32_t imageSize, uint32_t sectionOffset)
{
    ChangeMark::hideAllWarnings(this);
    m_local = std::make_unique<Http>(localImage, imageSize, sectionOffset);
    m_device = std::make_unique<Http>(deviceImage, imageSize, sectionOffset);
    m_invalidInput = false;
    {
        const LoadGuard guard = LoadGuard::forFields(this);
        ui->chkHttpServerEnabled->setChecked(m_local->Get_HttpServerSettings__Enabled());
    }
    FillWidgetsFromEeprom();
    UpdateUrlLabels();
    if (m_local->Get_HttpServerSettings__Enabled())
        UpdateWidgetsVisibility();
    else
        HideAllWidgets();
}

bool widget_http_server_settings::urlShown(const Url& url) const
{
    return m_local->Get_HttpServerSettings__Enabled() && (m_local->Get_HttpServerSettings__Flags() >> url.bit & 1u);
}

void widget_http_server_settings::FillWidgetsFromEeprom()
{
    const LoadGuard guard = LoadGuard::forFields(this);
    ui->chkHttpServerEnabled->setChecked(m_local->Get_HttpServerSettings__Enabled());
    ui->txtHttpServerListenPort->setText(m_local->Get_HttpServerSettings__ListenPort());
    ui->chkHttpServerAuthenticationEnabled->setChecked(m_local->Get_HttpServerSettings__AuthenticationEnabled());
    m_username.load(m_local->Get_HttpServerSettings__Username());
    m_password.load(m_local->Get_HttpServerSettings__Password());
    ui->chkEnableRelaysControlPage->setChecked(m_local->Get_HttpServerSettings__RelaysControlPageEnabled());
    m_refresh->load();
    for (Url& url : m_urls) {
        url.enable->setChecked(m_local->Get_HttpServerSettings__Flags() >> url.bit & 1u);
        url.text.load(((*m_local).*url.get)());
    }
}

void widget_http_server_settings::UpdateUrlLabels()
{
    QString base = QStringLiteral("http://") + m_local->Get_HttpServerSettings__DeviceIpAddress();
    const QString port = m_local->Get_HttpServerSettings__ListenPort();
    if (port != QLatin1String("80"))
        base += QLatin1Char(':') + port;
    for (Url& url : m_urls)
        url.address->setText(base + ((*m_local).*url.get)());
    ui->lblUrlRelaysControlPage->setText(base + QStringLiteral("/RELAYS.HTML"));
}

void widget_http_server_settings::UpdateWidgetsVisibility()
{
    const bool login = m_local->Get_HttpServerSettings__AuthenticationEnabled();
    const bool controlPage = m_local->Get_HttpServerSettings__RelaysControlPageEnabled();
    for (QWidget* w : {static_cast<QWidget*>(ui->btnRestoreDefaults), static_cast<QWidget*>(ui->chkHttpServerAuthenticationEnabled),
                       static_cast<QWidget*>(ui->lblHttpServerListenPort), static_cast<QWidget*>(ui->txtHttpServerListenPort),
                       static_cast<QWidget*>(ui->chkEnableRelaysControlPage)})
        w->show();
    for (QWidget* w : {static_cast<QWidget*>(ui->lblHttpServerAuthenticationUsername),
                       static_cast<QWidget*>(ui->lblHttpServerAuthenticationPassword),
                       static_cast<QWidget*>(ui->txtHttpServerAuthenticationUsername),
                       static_cast<QWidget*>(ui->txtHttpServerAuthenticationPassword)})
        w->setVisible(login);
    ui->lblRelaysControlPage_RefreshTimeout->setVisible(controlPage);
    ui->cmbRelaysControlPage_RefreshTimeout->setVisible(controlPage);
    ui->lblUrlRelaysControlPage->setVisible(controlPage);
    for (Url& url : m_urls) {
        url.enable->show();
        url.edit->setVisible(urlShown(url));
        url.address->setVisible(urlShown(url));
        url.warning->hide();
    }
    ChangeMark::clearAll(this);
    ui->lblHttpServerListenPort__Warnings->hide();
    if (!login) {
        ui->lblHttpServerAuthenticationUsername__Warnings->hide();
        ui->lblHttpServerAuthenticationPassword__Warnings->hide();
    }
}

void widget_http_server_settings::HideAllWidgets()
{
    for (QWidget* w : ui->groupBoxHttpServerSettings->findChildren<QWidget*>()) {
        if (w != ui->chkHttpServerEnabled)
            w->hide();
    }
    ChangeMark::clearAll(this);
}

// Shown paths only: equal paths (ignoring case) and paths without the leading '/' are refused.
bool widget_http_server_settings::AreUrlsValid()
{
    ui->lblUrlNotDifferent__Warnings->hide();
    QStringList texts;
    for (const Url& url : m_urls)
        texts << (urlShown(url) ? url.edit->text() : QString());
    for (int a = 0; a < texts.size(); ++a) {
        for (int b = 0; b < texts.size(); ++b) {
            if (a != b && !texts.at(a).isEmpty() && !texts.at(b).isEmpty() &&
                texts.at(a).compare(texts.at(b), Qt::CaseInsensitive) == 0) {
                ChangeMark::showWarning(ui->lblUrlNotDifferent__Warnings, tr("URL MUST BE DIFFERENT"));
                return false;
            }
        }
    }
    for (int i = 0; i < UrlCount; ++i) {
        if (urlShown(m_urls.at(size_t(i))) && !texts.at(i).startsWith(QLatin1Char('/'))) {
            ChangeMark::showWarning(ui->lblUrlNotDifferent__Warnings, tr("URL MUST START WITH '/'"));
            return false;
        }
    }
    return true;
}

// Checks and stores every field the page shows; a hidden field (its feature off) is not looked at.
void widget_http_server_settings::checkTexts()
{
    m_invalidInput = false;
    if (!m_local->Get_HttpServerSettings__Enabled()) {
        ui->lblUrlNotDifferent__Warnings->hide();
        return;
    }
    bool error = !AreUrlsValid();
    const QString port = ui->txtHttpServerListenPort->text();
    if (GENLIB__IsValidPortNumber(port)) {
        ui->lblHttpServerListenPort__Warnings->hide();
        m_local->Set_HttpServerSettings__ListenPort(port.toUShort());
    } else {
        ChangeMark::showWarning(ui->lblHttpServerListenPort__Warnings);
        error = true;
    }
    if (m_local->Get_HttpServerSettings__AuthenticationEnabled()) {
        struct Credential
        {
            QLineEdit* edit;
            DeviceTextInput* input;
            QLabel* warning;
            void (Http::*set)(const QString&);
        };
        for (const Credential& c : {Credential{ui->txtHttpServerAuthenticationUsername, &m_username,
                                               ui->lblHttpServerAuthenticationUsername__Warnings,
                                               &Http::Set_HttpServerSettings__Username},
                                    Credential{ui->txtHttpServerAuthenticationPassword, &m_password,
                                               ui->lblHttpServerAuthenticationPassword__Warnings,
                                               &Http::Set_HttpServerSettings__Password}}) {
            if (c.edit->text().isEmpty()) {
                c.warning->setToolTip(QString());
                ChangeMark::showWarning(c.warning);
                error = true;
            } else if (c.input->check()) {
                ((*m_local).*c.set)(c.edit->text());
            } else {
                error = true;
            }
        }
    }
    for (Url& url : m_urls) {
        if (!urlShown(url)) {
            url.warning->hide();
        } else if (url.edit->text().size() < 2) {
            url.warning->setToolTip(QString());
            ChangeMark::showWarning(url.warning);
            error = true;
        } else if (url.text.check()) {
            ((*m_local).*url.set)(url.edit->text());
        } else {
            error = true;
        }
    }
    m_invalidInput = error;
    if (!error)
        UpdateUrlLabels();
}

void widget_http_server_settings::OnTextBoxParameterChanged()
{
    if (!m_local)
        return;
    qDebug() << "widget_http_server_settings::OnTextBoxParameterChanged()";
    checkTexts();
    UpdateChangeState();
}

void widget_http_server_settings::writeFlagBits()
{
    const uint32_t refresh = m_local->Get_HttpServerSettings__Flags() & kAutoRefreshBit;
    m_local->Set_HttpServerSettings__FlagBits(
        ui->chkEnableRelaysControlPage->isChecked(), refresh != 0, m_urls[0].enable->isChecked(),
        m_urls[1].enable->isChecked(), m_urls[2].enable->isChecked(), m_urls[3].enable->isChecked(),
        m_urls[4].enable->isChecked(), m_urls[5].enable->isChecked());
}

void widget_http_server_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_local)
        return;
    qDebug() << "widget_http_server_settings::OnCheckBoxParameter_Changed";
    m_local->Set_HttpServerSettings__Enabled(ui->chkHttpServerEnabled->isChecked());
    m_local->Set_HttpServerSettings__AuthenticationEnabled(ui->chkHttpServerAuthenticationEnabled->isChecked());
    writeFlagBits();
    if (ui->chkHttpServerEnabled->isChecked()) {
        FillWidgetsFromEeprom();
        UpdateWidgetsVisibility();
        checkTexts();
    } else {
        HideAllWidgets();
        m_invalidInput = false;
    }
    UpdateChangeState();
}

void widget_http_server_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    if (!m_local)
        return;
    UpdateChangeState();
}

void widget_http_server_settings::on_btnRestoreDefaults_clicked()
{
    if (!m_local)
        return;
    ChangeMark::hideAllWarnings(this);
    m_local->Set_HttpServerSettings__Enabled(true);
    m_local->Set_HttpServerSettings__ListenPort(kDefaultPort);
    m_local->Set_HttpServerSettings__AuthenticationEnabled(false);
    m_local->Set_HttpServerSettings__Username(QStringLiteral("admin"));
    m_local->Set_HttpServerSettings__Password(DefaultPassword());
    m_local->Set_HttpServerSettings__Flags(kDefaultFlags);
    m_local->Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(0);
    for (const Url& url : m_urls)
        ((*m_local).*url.set)(QLatin1String(url.defaultPath));
    FillWidgetsFromEeprom();
    UpdateUrlLabels();
    UpdateWidgetsVisibility();
    checkTexts();
    UpdateChangeState();
}

void widget_http_server_settings::UpdateChangeState()
{
    ChangeCheck check;
    check.field(ui->txtHttpServerListenPort,
                m_local->Get_HttpServerSettings__ListenPort() != m_device->Get_HttpServerSettings__ListenPort());
    check.difference(m_local->Get_HttpServerSettings__Enabled() != m_device->Get_HttpServerSettings__Enabled());
    check.difference(m_local->Get_HttpServerSettings__AuthenticationEnabled() !=
                     m_device->Get_HttpServerSettings__AuthenticationEnabled());
    check.field(ui->txtHttpServerAuthenticationUsername,
                m_local->Get_HttpServerSettings__Username() != m_device->Get_HttpServerSettings__Username());
    check.field(ui->txtHttpServerAuthenticationPassword,
                m_local->Get_HttpServerSettings__Password() != m_device->Get_HttpServerSettings__Password());
    check.difference(m_local->Get_HttpServerSettings__Flags() != m_device->Get_HttpServerSettings__Flags());
    check.field(ui->cmbRelaysControlPage_RefreshTimeout, m_local->Get_HttpServerSettings__AutoRefreshTimeoutInSeconds() !=
                                                             m_device->Get_HttpServerSettings__AutoRefreshTimeoutInSeconds());
    for (const Url& url : m_urls)
        check.field(url.edit, ((*m_local).*url.get)() != ((*m_device).*url.get)());
    check.invalid(m_invalidInput);
    emit EepromSection__HttpServerParametersChanged(check.changed(), check.valid());
}

// A toggle that would leave the outputs control page without its two trigger URLs is refused, by
// mouse as by the space bar.
bool widget_http_server_settings::refusesToggle(QObject* watched)
{
    if (!m_local)
        return false;
    const uint32_t flags = m_local->Get_HttpServerSettings__Flags();
    const bool controlPage = flags & kControlPageBit;
    if ((watched == ui->chkEnableUrl_Relay1Trig && (flags & kRelay1TrigBit) && controlPage) ||
        (watched == ui->chkEnableUrl_Relay2Trig && (flags & kRelay2TrigBit) && controlPage)) {
        PanelMessages::showMessageBox(this, tr("This output activation url is needed by outputs control page, please "
                                               "disable outputs control page before"),
                                      2);
        return true;
    }
    if (watched == ui->chkEnableRelaysControlPage && !controlPage &&
        !((flags & kRelay1TrigBit) && (flags & kRelay2TrigBit))) {
        PanelMessages::showMessageBox(this, tr("Outputs activation url are needed by outputs control page, please "
                                               "enable outputs activation url before"),
                                      2);
        return true;
    }
    return false;
}

bool widget_http_server_settings::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool spaceBar = event->type() == QEvent::KeyPress &&
                          (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Select);
    if ((press || spaceBar) && refusesToggle(watched))
        return true;
    return QWidget::eventFilter(watched, event);
}
