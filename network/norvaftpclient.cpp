#include "norvaftpclient.h"

#include "platform/platformdelay.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {
const QString kTitle = QStringLiteral("Lumaq Revura");
} // namespace

NorvaFtpClient::NorvaFtpClient(QObject* parent) : QObject(parent)
{
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("NorvaFtpClient"));
    // A parented object cannot change threads; the program creates the client without one.
    if (!parent)
        moveToThread(m_thread);
    connect(m_thread, &QThread::started, this, &NorvaFtpClient::OnNorvaFtpClient_ThreadStarted,
            Qt::QueuedConnection);
    m_thread->start();
    m_thread->setPriority(QThread::TimeCriticalPriority);
}

NorvaFtpClient::~NorvaFtpClient()
{
    // The thread runs for the whole program; it is only freed once something has stopped it.
    if (m_thread && m_thread->isFinished())
        delete m_thread;
}

void NorvaFtpClient::setTransferTimeLimitMs(int milliseconds)
{
    m_timeLimitMs = milliseconds > 0 ? milliseconds : DefaultTimeLimitMs;
}

int NorvaFtpClient::transferTimeLimitMs() const
{
    return m_timeLimitMs;
}

void NorvaFtpClient::RequestStop()
{
    m_stopRequested = true;
    emit TransferStopRequested();
}

bool NorvaFtpClient::stopThread(int timeoutMs)
{
    RequestStop();
    return PlatformDelay::endThread(m_thread, this, nullptr, timeoutMs);
}

bool NorvaFtpClient::isAcceptableRemoteName(const QString& fileName)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.\\-]*$"));
    return allowed.match(fileName).hasMatch() && !fileName.contains(QLatin1String(".."));
}

bool NorvaFtpClient::isTransferableRemoteName(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    for (const QChar c : fileName) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

QUrl NorvaFtpClient::buildTransferUrl(const QString& serverIp, const QString& userName,
                                      const QString& password, unsigned short port, const QString& fileName)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(serverIp);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + fileName, QUrl::DecodedMode);
    url.setUserName(userName, QUrl::DecodedMode);
    url.setPassword(password, QUrl::DecodedMode);
    return url;
}

bool NorvaFtpClient::OnDownloadFile_ViaFtp(QString Ftp_ServerIp, QString FtpUsername, QString FtpPassword,
                                           unsigned short Ftp_ServerPort, QString FileName,
                                           QByteArray* FileData, unsigned char WindowID,
                                           bool bShowProgressDialog, bool bIsBackup)
{
    qDebug() << "NorvaFtpClient::OnDownloadFile_ViaFtp";
    if (!FileData)
        return false;
    return transfer(Direction::Download, Ftp_ServerIp, FtpUsername, FtpPassword, Ftp_ServerPort, FileName,
                    QByteArray(), FileData, WindowID, bShowProgressDialog, bIsBackup);
}

bool NorvaFtpClient::OnUploadFile_ViaFtp(QString Ftp_ServerIp, QString FtpUsername, QString FtpPassword,
                                         unsigned short Ftp_ServerPort, QString FilePathName,
                                         unsigned char WindowID, bool bShowProgressDialog)
{
    QFile file(FilePathName);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "NorvaFtpClient::OnUploadFile_ViaFtp: cannot open the local file";
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();
    return OnUploadFile_ViaFtp_FromBuffer(Ftp_ServerIp, FtpUsername, FtpPassword, Ftp_ServerPort,
                                          QFileInfo(FilePathName).fileName(), content, WindowID,
                                          bShowProgressDialog, false);
}

bool NorvaFtpClient::OnUploadFile_ViaFtp_FromBuffer(QString Ftp_ServerIp, QString FtpUsername,
                                                    QString FtpPassword, unsigned short Ftp_ServerPort,
                                                    QString FileName, QByteArray FileContent,
                                                    unsigned char WindowID, bool bShowProgressDialog,
                                                    bool bIsBackup)
{
    qDebug() << "NorvaFtpClient::OnUploadFile_ViaFtp_FromBuffer";
    return transfer(Direction::Upload, Ftp_ServerIp, FtpUsername, FtpPassword, Ftp_ServerPort, FileName,
                    FileContent, nullptr, WindowID, bShowProgressDialog, bIsBackup);
}

bool NorvaFtpClient::transfer(Direction direction, const QString& serverIp, const QString& userName,
                              const QString& password, unsigned short port, const QString& fileName,
                              const QByteArray& content, QByteArray* received, unsigned char windowId,
                              bool showProgressDialog, bool isBackup)
{
    const bool download = direction == Direction::Download;
    if (m_stopRequested) {
        qDebug() << "NorvaFtpClient: the program is closing, no transfer";
        return false;
    }
    if (!isTransferableRemoteName(fileName)) {
        qDebug() << "NorvaFtpClient: remote file name refused" << fileName;
        if (isBackup)
            reportCompletion(-1, -1, false);
        return false;
    }
    const QUrl url = buildTransferUrl(serverIp, userName, password, port, fileName);
    const QString text = download ? tr("Reading Settings..") : tr("Writing Settings..");
    if (showProgressDialog)
        showProgress(windowId, true, text, 10);

    m_lastTotal = -1;
    m_lastDone = -1;
    auto* manager = new QNetworkAccessManager(this);
    // The device link never goes through a proxy of the PC's environment.
    manager->setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    QNetworkReply* reply = download ? manager->get(request) : manager->put(request, content);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QList<QMetaObject::Connection> connections;
    connections << connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit, Qt::DirectConnection);
    connections << connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit, Qt::DirectConnection);
    if (isBackup) {
        connections << (download ? connect(reply, &QNetworkReply::downloadProgress, this,
                                           &NorvaFtpClient::OnDownloadProgress, Qt::DirectConnection)
                                 : connect(reply, &QNetworkReply::uploadProgress, this,
                                           &NorvaFtpClient::OnDownloadProgress, Qt::DirectConnection));
    }
    // Queued: the stop may come from any thread; the loop below delivers it.
    connections << connect(this, &NorvaFtpClient::TransferStopRequested, &loop, &QEventLoop::quit,
                           Qt::QueuedConnection);
    timer.start(m_timeLimitMs);
    if (!reply->isFinished() && !m_stopRequested)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    for (const QMetaObject::Connection& c : connections)
        disconnect(c);

    bool result = false;
    if (!reply->isFinished()) {
        qDebug() << (m_stopRequested ? "NorvaFtpClient: transfer stopped"
                                     : "NorvaFtpClient: transfer time limit reached");
    } else {
        timer.stop();
        if (reply->error() != QNetworkReply::NoError) {
            if (download)
                qDebug() << "  ++++++++++   ERRORE NELLA RISPOSTA";
            else
                qDebug() << "NorvaFtpClient: upload failed:" << reply->errorString();
        } else if (download) {
            const QByteArray data = reply->readAll();
            // A server that drops the data connection early still gives a finished reply with
            // no error; the size announced before the transfer tells a cut file.
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            if (announced.isValid() && announced.toLongLong() != data.size()) {
                qDebug() << "  ++++++++++   ERRORE NELLA RISPOSTA (file incompleto)";
            } else {
                *received = data;
                result = true;
            }
        } else {
            result = true;
        }
        if (result && showProgressDialog)
            showProgress(windowId, true, text, 90);
    }

    reply->abort();
    reply->deleteLater();
    manager->deleteLater();
    if (showProgressDialog)
        showProgress(windowId, false, QString(), 90);
    if (isBackup)
        reportCompletion(m_lastTotal, m_lastDone, result);
    return result;
}

void NorvaFtpClient::showProgress(unsigned char windowId, bool show, const QString& text, uint32_t value)
{
    if (windowId == 1)
        emit Show_ProgramMainWindow_ProgressDialog(show, kTitle, true, text, 0, 100, value);
    else if (windowId == 2)
        emit Show_DeviceSettingsWindow_ProgressDialog(show, kTitle, text, 0, 100, value);
}

void NorvaFtpClient::OnDownloadProgress(qint64 curr, qint64 end)
{
    m_lastTotal = end;
    m_lastDone = curr;
    if (end == -1 && curr != -1) {
        emit UpdateDeviceProcess_NewStatus(0, 0, 0, QString(), false, false, false, false);
        return;
    }
    // The completed status follows the transfer's real end (reportCompletion), not the counters.
    emit UpdateDeviceProcess_NewStatus(0, int(end), int(curr), QString(), false, false, false, false);
}

void NorvaFtpClient::reportCompletion(qint64 total, qint64 done, bool succeeded)
{
    QTimer::singleShot(500, this, [this, total, done, succeeded]() {
        emit UpdateDeviceProcess_NewStatus(0, int(total), int(done), QString(), false, false, true,
                                           succeeded);
    });
}

void NorvaFtpClient::OnNorvaFtpClient_ThreadStarted() {}
