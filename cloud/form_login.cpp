/*
 * Runs cloud logins from a dialog and reports each result by signal. Showing it creates a fresh
 * client, the login button uses it, and an accepted close deletes it and emits FormClosed.
 * m_attempting bridges these steps: while a login is running, a close is only noted and is carried
 * out afterwards.
 */
#include "form_login.h"
#include "ui_form_login.h"

#include "cloud/norvacloudclient.h"
#include "platform/prompts.h"
#include "registry/genlib_text.h"

#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>

form_login::form_login(QWidget* parent) : QDialog(parent), ui(new Ui::form_login)
{
    ui->setupUi(this);
    setFixedSize(width(), height());
    setWindowModality(Qt::WindowModal);
    ui->txtPassword->setEchoMode(QLineEdit::Password);
    connect(ui->txtUsername, &QLineEdit::textChanged, this, &form_login::OnTextBoxChanged);
    connect(ui->txtPassword, &QLineEdit::textChanged, this, &form_login::OnTextBoxChanged);
}

form_login::~form_login()
{
    releaseClient();
    delete ui;
}

void form_login::releaseClient()
{
    delete m_client;
    m_client = nullptr;
}

void form_login::showUntilClosed()
{
    QEventLoop loop;
    const QMetaObject::Connection closed = connect(this, &form_login::FormClosed, &loop, &QEventLoop::quit);
    show();
    // If the dialog was already closed during show(), FormClosed has passed and the loop would
    // never end.
    if (isVisible())
        loop.exec();
    disconnect(closed);
}

void form_login::showEvent(QShowEvent* event)
{
    qDebug() << "OnShow";
    // A show without a close before it still has the old client.
    releaseClient();
    m_client = new NorvaCloudClient(nullptr);
    ui->lblLoginStatus->clear();
    ui->txtUsername->clear();
    ui->txtPassword->clear();
    ui->btnLogin->setEnabled(false);
    QDialog::showEvent(event);
}

void form_login::OnTextBoxChanged()
{
    const QString user = ui->txtUsername->text();
    const QString password = ui->txtPassword->text();
    // m_attempting keeps typing during a login from enabling the button again.
    ui->btnLogin->setEnabled(!m_attempting && !user.isEmpty() && !password.isEmpty() &&
                             !GENLIB__IsStringBlank(user) && !GENLIB__IsStringBlank(password));
}

void form_login::on_btnLogin_clicked()
{
    if (m_attempting || !m_client)
        return;
    ui->lblLoginStatus->setText(tr("Login into Norva Cloud.."));
    // One attempt at a time, and the client stays until it has returned.
    m_attempting = true;
    ui->btnLogin->setEnabled(false);
    ui->btnCancel->setEnabled(false);
    const unsigned char result = m_client->LoginToServer(ui->txtUsername->text(), ui->txtPassword->text());
    m_attempting = false;
    ui->btnCancel->setEnabled(true);
    // Restores the login button from the present texts, now that the attempt is over.
    OnTextBoxChanged();
    const QString text = NorvaCloudClient::Operation__Login_EsitMessage(result);
    ui->lblLoginStatus->setText(text);
    if (result == NorvaCloudClient::LoginVerified) {
        Prompts::instance().message(this, Prompts::Icon::Information, tr("Lumaq Revura"), text);
        emit NorvaCloud_LoginEsit(true);
        close();
        return;
    }
    emit NorvaCloud_LoginEsit(false);
    // Carries out a close asked for during the attempt; success closes anyway.
    if (m_closeHeldBack)
        close();
}

void form_login::on_btnCancel_clicked()
{
    hide();
    close();
}

// Goes through close() so that closeEvent releases the client and ends showUntilClosed. During an
// attempt the dialog disappears at once, but the client stays until the login returns.
void form_login::reject()
{
    qDebug() << "PRESSED ESC";
    hide();
    close();
}

void form_login::closeEvent(QCloseEvent* event)
{
    if (m_attempting) {
        // The attempt is still waiting for the service: the dialog closes once it has returned.
        m_closeHeldBack = true;
        event->ignore();
        return;
    }
    m_closeHeldBack = false;
    qDebug() << "form_login::closeEvent";
    releaseClient();
    event->accept();
    // Emitted after the cleanup, because it lets showUntilClosed return to its caller.
    emit FormClosed();
}
