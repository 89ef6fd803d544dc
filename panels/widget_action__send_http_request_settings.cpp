#include "widget_action__send_http_request_settings.h"

#include "actiontext.h"
#include "changecheck.h"
#include "changemark.h"
#include "combofield.h"
#include "loadguard.h"

#include "common/appsettings.h"
#include "common/genlib_address.h"
#include "registry/devicefieldtext.h"

#include "ui_widget_action__send_http_request_settings.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QTextCursor>

#include <cstring>

namespace {

constexpr unsigned char MethodGet = 1;

QString withCrLf(const QString& text)
{
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Box text with the characters the device cannot store removed, cut so that its CR LF form
// takes at most MaxBodyLength characters.
QString storableBody(const QString& text)
{
    QString body = DeviceFieldText::withoutUnencodable(text);
    const int excess = withCrLf(body).size() - widget_action__send_http_request_settings::MaxBodyLength;
    if (excess > 0) {
        qDebug() << "errore 34";
        body.chop(excess);
    }
    return body;
}

} // namespace

widget_action__send_http_request_settings::widget_action__send_http_request_settings(QWidget* parent)
    : ActionEditorBase(parent), ui(new Ui::widget_action__send_http_request_settings)
{
    ui->setupUi(this);
    finishForm(ui->cmbActionDummy, {QStringLiteral("lblUrl__Warnings")});
    ui->txtBody->setFont(QFont(QStringLiteral("Courier"), 8));
    ComboField::fill(ui->cmbMethod, {tr("GET"), tr("POST"), tr("PUT")}, {1, 2, 3});
    ui->txtDescription->setMaxLength(31);
    ui->txtUsername->setMaxLength(63);
    ui->txtPassword->setMaxLength(63);
    ui->txtUrl->setMaxLength(127);
    ui->txtPassword->setEchoMode(QLineEdit::Password);

    m_method = new ComboField(
        ui->cmbMethod, [this] { return m_edited ? int(m_edited->Method) : -1; },
        [this](int value) {
            if (m_edited)
                m_edited->Method = static_cast<unsigned char>(value);
        },
        this);
    connect(m_method, &ComboField::edited, this,
            &widget_action__send_http_request_settings::OnComboBoxParameter_CurrentIndexChanged);
    for (QLineEdit* edit : {ui->txtDescription, ui->txtUsername, ui->txtPassword, ui->txtUrl})
        connect(edit, &QLineEdit::textChanged, this,
                &widget_action__send_http_request_settings::OnTextBoxParameterChanged);
    connect(ui->txtBody, &QPlainTextEdit::textChanged, this,
            &widget_action__send_http_request_settings::OnRequestBodyTextChanged);
    connect(ui->chkEnableAuth, &QCheckBox::clicked, this,
            &widget_action__send_http_request_settings::OnCheckBoxParameter_Changed);
}

widget_action__send_http_request_settings::~widget_action__send_http_request_settings()
{
    delete ui;
}

void widget_action__send_http_request_settings::showCredentials(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->lblUsername), static_cast<QWidget*>(ui->lblPassword),
                       static_cast<QWidget*>(ui->txtUsername), static_cast<QWidget*>(ui->txtPassword)})
        w->setVisible(visible);
}

void widget_action__send_http_request_settings::showBody(bool visible)
{
    ui->lblBody->setVisible(visible);
    ui->txtBody->setVisible(visible);
}

void widget_action__send_http_request_settings::SetWidgetParameters(
    action_settings__send_http_request_typedef* edited, action_settings__send_http_request_typedef* device)
{
    m_edited = edited;
    m_device = device;
    ChangeMark::hideWarning(ui->lblUrl__Warnings);
    m_urlNotValid = false;
    {
        LoadGuard guard = LoadGuard::forFields(this);
        const QSignalBlocker bodyBlocker(ui->txtBody);
        ChangeMark::clearAll(this);
        ui->txtUsername->clear();
        ui->txtPassword->clear();
        const bool credentials = edited->AuthParam1[0] != 0;
        ui->chkEnableAuth->setChecked(credentials);
        showCredentials(credentials);
        if (credentials) {
            ui->txtUsername->setText(ActionText::read(edited->AuthParam1));
            ui->txtPassword->setText(ActionText::read(edited->AuthParam2));
        }
        ui->txtDescription->setText(ActionText::read(edited->Description));
        ui->txtUrl->setText(ActionText::read(edited->Url));
        ui->txtBody->setPlainText(
            ActionText::read(edited->Body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // A method byte other than 1 to 3 shows no method and the body, and stays until one is picked.
        m_method->load();
        showBody(edited->Method != MethodGet);
    }
    OnTextBoxParameterChanged(QString());
}

void widget_action__send_http_request_settings::OnRequestBodyTextChanged()
{
    OnTextBoxParameterChanged(QString());
}

void widget_action__send_http_request_settings::storeBody()
{
    const QString text = ui->txtBody->toPlainText();
    const QString body = storableBody(text);
    if (body != text) {
        const QSignalBlocker blocker(ui->txtBody);
        ui->txtBody->setPlainText(body);
        ui->txtBody->moveCursor(QTextCursor::End);
    }
    std::memset(m_edited->Body, 0, sizeof(m_edited->Body));
    ActionText::write(m_edited->Body, withCrLf(body));
}

void widget_action__send_http_request_settings::OnTextBoxParameterChanged(QString)
{
    qDebug() << "widget_action__send_http_request_settings::OnTextBoxParameterChanged()";
    if (!m_edited)
        return;
    m_urlNotValid = false;
    ChangeMark::hideWarning(ui->lblUrl__Warnings);
    for (QLineEdit* edit : {ui->txtDescription, ui->txtUsername, ui->txtPassword, ui->txtUrl})
        ActionText::keepStorable(edit);

    QString host, path;
    unsigned char ip[4] = {};
    unsigned short port = 0;
    if (GENLIB__ParseServerUrlOrIpAndPort(ui->txtUrl->text(), &host, ip, &port, &path) == 0) {
        ChangeMark::showWarning(ui->lblUrl__Warnings);
        m_urlNotValid = true;
    } else {
        ActionText::write(m_edited->Url, ui->txtUrl->text());
    }
    ActionText::write(m_edited->Description, ui->txtDescription->text());
    ActionText::write(m_edited->AuthParam1, ui->txtUsername->text());
    ActionText::write(m_edited->AuthParam2, ui->txtPassword->text());
    storeBody();
    CheckParametersChanged();
}

void widget_action__send_http_request_settings::OnComboBoxParameter_CurrentIndexChanged(int)
{
    if (!m_edited)
        return;
    if (m_edited->Method == MethodGet) {
        showBody(false);
        {
            const QSignalBlocker blocker(ui->txtBody);
            ui->txtBody->clear();
        }
        std::memset(m_edited->Body, 0, sizeof(m_edited->Body));
    } else {
        showBody(true);
    }
    CheckParametersChanged();
}

void widget_action__send_http_request_settings::OnCheckBoxParameter_Changed(bool)
{
    if (!m_edited)
        return;
    const bool credentials = ui->chkEnableAuth->isChecked();
    {
        const QSignalBlocker b1(ui->txtUsername), b2(ui->txtPassword);
        ChangeMark::clear(ui->txtUsername);
        ChangeMark::clear(ui->txtPassword);
        ui->txtUsername->clear();
        ui->txtPassword->clear();
        if (credentials) {
            // The same default credentials the HTTP server of the devices gets.
            ui->txtUsername->setText(QStringLiteral("admin"));
            ui->txtPassword->setText(
                AppSettings().GetValueOrDefault(QString::fromLatin1(APP_SETTING__DEFAULT_HTTP_PASSWORD)));
        }
    }
    showCredentials(credentials);
    OnTextBoxParameterChanged(QString());
}

void widget_action__send_http_request_settings::CheckParametersChanged()
{
    ChangeCheck check;
    check.field(ui->cmbMethod, m_edited->Method != m_device->Method);
    check.difference(m_edited->ActionType != m_device->ActionType);
    check.field(ui->txtDescription, !ActionText::same(m_edited->Description, m_device->Description));
    check.field(ui->txtUrl, !ActionText::same(m_edited->Url, m_device->Url));
    check.field(ui->txtUsername, !ActionText::same(m_edited->AuthParam1, m_device->AuthParam1));
    check.field(ui->txtPassword, !ActionText::same(m_edited->AuthParam2, m_device->AuthParam2));
    check.difference(!ActionText::same(m_edited->Body, m_device->Body));
    check.invalid(m_urlNotValid);
    emit ActionParameters_Changed(check.changed(), check.valid());
}
