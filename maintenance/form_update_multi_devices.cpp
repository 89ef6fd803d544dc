#include "form_update_multi_devices.h"
#include "ui_form_update_multi_devices.h"

#include "app/shellresources.h"
#include "backup/dialogstyle.h"
#include "platform/prompts.h"
#include "registry/appsettings.h"
#include "registry/norvadevice.h"
#include "registry/norvadevices.h"

#include <QCloseEvent>
#include <QMetaType>
#include <QMutexLocker>
#include <QSet>

namespace {

struct ModelName
{
    const char* name;
    unsigned short modelId;
    const char* picture;
};

// Searched in this order; "8102V" and "8106V" name two models each, so a path must carry the plain
// number for those.
const ModelName kModelNames[] = {
    {"8107", 16, "8107.png"},  {"8113", 17, "8113.png"},  {"8102V", 0, nullptr},    {"8114", 19, "8114.png"},
    {"8127", 20, "8127.png"},  {"8115", 21, "8115.png"},  {"8118", 22, "8118.png"}, {"8128", 23, "8128.png"},
    {"8117", 24, "8117.png"},  {"8109", 25, "8109X.png"}, {"8106V", 0, nullptr},    {"8116", 27, "8116.png"},
    {"8101", 28, "8101X.png"}, {"8106", 26, "8106.png"},  {"8102", 18, "8102.png"},
};

QStringList namesIn(const QString& text)
{
    QStringList found;
    for (const ModelName& m : kModelNames) {
        if (text.contains(QLatin1String(m.name)))
            found << QString::fromLatin1(m.name);
    }
    return found;
}

const ModelName* modelNamed(const QString& name)
{
    for (const ModelName& m : kModelNames) {
        if (name == QLatin1String(m.name))
            return &m;
    }
    return nullptr;
}

} // namespace

form_update_multi_devices::form_update_multi_devices(QWidget* parent)
    : QDialog(parent), ui(new Ui::form_update_multi_devices)
{
    initShellResources();
    registerNorvaDeviceMetaTypes();
    qRegisterMetaType<QMap<unsigned short, QString>>("QMap<unsigned short,QString>");
    ui->setupUi(this);
    applyDialogStyle(this);
    setWindowModality(Qt::WindowModal);
    resize(475, 421);
    setFixedSize(475, 421);
    setWindowTitle(tr("Update Device Firmware"));
    ui->pbUpdate->setIcon(QIcon(QPixmap(QStringLiteral(":/images/IconKeys/loading.png"))));
    ui->pbUpdate->setIconSize(QSize(20, 20));
    ui->pbUpdate->setEnabled(false);
    ui->cbEraseDevice->setChecked(false);
    ui->listWidget->setIconSize(QSize(32, 32));
}

form_update_multi_devices::~form_update_multi_devices()
{
    delete ui;
}

void form_update_multi_devices::OnAddDeviceToUpdateMultiDevicesForm(NorvaDevices* devices)
{
    m_devices = devices;
}

void form_update_multi_devices::OnCloseUpdateOneOrMoreDeviceForm()
{
    // A run with a failed device, a model without a file or an FTP-updated device never completes
    // the counted statuses that close this dialog; left open, it would take the statuses of a later
    // single-device update for its own.
    close();
}

void form_update_multi_devices::reject()
{
    // Esc leaves the dialog open; only the window's close control closes it.
}

unsigned short form_update_multi_devices::ModelOfPath(const QString& path, QString* refusal)
{
    const QStringList found = namesIn(path);
    if (found.size() > 1) {
        *refusal = tr("Error on file(s): ") + QStringLiteral("\n  --> ") + path;
        return 0;
    }
    if (found.isEmpty()) {
        *refusal = tr("Error on file(s): ") + path + tr("\nDevice not found");
        return 0;
    }
    return modelNamed(found.first())->modelId;
}

void form_update_multi_devices::on_pbSelect_released()
{
    AppSettings settings;
    const QString filter = DeveloperMode ? tr("Norva Update Files (*.tzfw; *.tgz; *.hex;)")
                                         : tr("Norva Update Files (*.tzfw; *.tgz;)");
    const QStringList paths = Prompts::instance().openFileNames(
        this, tr("Open Firmware Files"),
        settings.GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH)), filter);
    if (paths.isEmpty())
        return;
    QSet<QString> used;
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        for (const QString& name : namesIn(ui->listWidget->item(i)->text()))
            used.insert(name);
    }
    for (const QString& path : paths) {
        QString refusal;
        const unsigned short modelId = ModelOfPath(path, &refusal);
        if (modelId == 0) {
            Prompts::instance().message(this, Prompts::Icon::Warning, QStringLiteral("Lumaq Revura"),
                                        refusal);
            continue;
        }
        const QString name = namesIn(path).first();
        if (used.contains(name))
            continue;
        used.insert(name);
        m_modelFiles.insert(modelId, path);
        auto* item = new QListWidgetItem(
            QIcon(QStringLiteral(":/images/IconKeys/") + QString::fromLatin1(modelNamed(name)->picture)),
            path);
        item->setSizeHint(QSize(ui->listWidget->width(), 32));
        ui->listWidget->addItem(item);
    }
    ui->pbUpdate->setEnabled(!m_modelFiles.isEmpty());
}

void form_update_multi_devices::on_pbClear_released()
{
    ui->listWidget->clear();
    m_modelFiles.clear();
    ui->pbUpdate->setEnabled(false);
}

void form_update_multi_devices::on_pbUpdate_released()
{
    QList<unsigned short> ids;
    if (m_devices) {
        QMutexLocker lock(m_devices->GetMutex());
        for (const NorvaDevice& d : *m_devices->GetDeviceList()) {
            // A device without an ID is never part of a model-wide update.
            if (d.DeviceID != NorvaDevice::NotInitializedId)
                ids << d.DeviceID;
        }
    }
    if (m_modelFiles.isEmpty())
        return;
    if (ids.isEmpty()) {
        Prompts::instance().message(this, Prompts::Icon::Warning, tr("Lumaq Revura"),
                                    tr("There is no device to update."));
        return;
    }
    m_devicesCount = ids.size();
    setEnabled(false);
    emit UpdateMultiDevices(ids, m_modelFiles, ui->cbEraseDevice->isChecked());
}

void form_update_multi_devices::closeEvent(QCloseEvent* event)
{
    ui->cbEraseDevice->setChecked(false);
    ui->pbUpdate->setEnabled(false);
    // The rows go with the files: a row left behind would block its model without being sent.
    ui->listWidget->clear();
    m_modelFiles.clear();
    m_devicesCount = 0;
    // Not QDialog's close, which would reject, and rejecting leaves this dialog open.
    event->accept();
}
