#pragma once

#include <QDialog>

namespace Ui {
class form_login;
}
class NorvaCloudClient;

// The installer's login to the cloud service, outside the link wizard. Shown (never run with exec)
// by its owner, which waits for FormClosed; a successful login leaves the process logged in.
// While an attempt waits for the service, Login and Cancel are disabled and a close is held back
// until the attempt has returned.
class form_login : public QDialog
{
    Q_OBJECT

public:
    explicit form_login(QWidget* parent);
    ~form_login() override;

    bool isAttempting() const { return m_attempting; }
    // Shows the dialog and returns once it has closed; the caller's thread keeps serving its
    // events meanwhile (a local event loop).
    void showUntilClosed();

signals:
    void NorvaCloud_LoginEsit(bool ok);
    void FormClosed();

public slots:
    void OnTextBoxChanged();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void on_btnCancel_clicked();
    void on_btnLogin_clicked();

private:
    void releaseClient();

    Ui::form_login* ui;
    NorvaCloudClient* m_client = nullptr;
    bool m_attempting = false;
    bool m_closeHeldBack = false;
};
