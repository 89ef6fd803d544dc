#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>

class QThread;
class QUrl;

// Moves whole files to and from the Raspberry-Pi-based intercoms (8116, 8117) by FTP. Lives in a
// thread of its own; the network manager reaches the transfer slots through blocking queued
// signals and gets their bool result. Every transfer is bounded by one time limit.
class NorvaFtpClient : public QObject
{
    Q_OBJECT
public:
    explicit NorvaFtpClient(QObject* parent = nullptr);
    ~NorvaFtpClient() override;

    static constexpr int DefaultTimeLimitMs = 20000;

    // Tests shorten the time limit; the program keeps the default.
    void setTransferTimeLimitMs(int milliseconds);
    int transferTimeLimitMs() const;

    // The device's own setting file names: letters, digits, "_", "-" and "." only, never "..".
    static bool isAcceptableRemoteName(const QString& fileName);
    // What a transfer takes: one file of the device's folder, named with printable ASCII, no path
    // separator, not "." or "..". The path goes out in UTF-8 while the device's frames name the file
    // one code-page byte a character, so only ASCII names the same file on both roads. Anything else
    // is refused before any traffic.
    static bool isTransferableRemoteName(const QString& fileName);
    // ftp://<ip>:<port>/<name>, built field by field; credentials are set on the URL as given.
    static QUrl buildTransferUrl(const QString& serverIp, const QString& userName, const QString& password,
                                 unsigned short port, const QString& fileName);

    // Any thread, for the program's end: the transfer under way ends at once (failed) and no new
    // one starts. Never cleared.
    void RequestStop();
    // Ends the thread and waits at most timeoutMs for it; false when it is still running (the object
    // must then not be deleted).
    bool stopThread(int timeoutMs = 10000);

signals:
    // Ends the event loop of a transfer under way (emitted by RequestStop).
    void TransferStopRequested();
    bool Show_ProgramMainWindow_ProgressDialog(bool, QString, bool, QString, uint32_t, uint32_t, uint32_t);
    void Show_DeviceSettingsWindow_ProgressDialog(bool, QString, QString, uint32_t, uint32_t, uint32_t);
    bool UpdateDeviceProcess_NewStatus(int MinProgressBarValue, int MaxProgressBarValue,
                                       int CurrProgressBarValue, QString MessageToShow,
                                       bool bAskQuestionToUser, bool bAskQuestionToUserWithAlert,
                                       bool bUpdateProcessCompleted, bool bUpdateProcessCompleted__Esit);

public slots:
    bool OnDownloadFile_ViaFtp(QString Ftp_ServerIp, QString FtpUsername, QString FtpPassword,
                               unsigned short Ftp_ServerPort, QString FileName, QByteArray* FileData,
                               unsigned char WindowID, bool bShowProgressDialog, bool bIsBackup = false);
    bool OnUploadFile_ViaFtp(QString Ftp_ServerIp, QString FtpUsername, QString FtpPassword,
                             unsigned short Ftp_ServerPort, QString FilePathName, unsigned char WindowID,
                             bool bShowProgressDialog);
    bool OnUploadFile_ViaFtp_FromBuffer(QString Ftp_ServerIp, QString FtpUsername, QString FtpPassword,
                                        unsigned short Ftp_ServerPort, QString FileName,
                                        QByteArray FileContent, unsigned char WindowID,
                                        bool bShowProgressDialog, bool bIsBackup = false);
    void OnDownloadProgress(qint64 curr, qint64 end);

private slots:
    void OnNorvaFtpClient_ThreadStarted();

private:
    enum class Direction
    {
        Download,
        Upload
    };
    bool transfer(Direction direction, const QString& serverIp, const QString& userName,
                  const QString& password, unsigned short port, const QString& fileName,
                  const QByteArray& content, QByteArray* received, unsigned char windowId, bool showProgress,
                  bool isBackup);
    void showProgress(unsigned char windowId, bool show, const QString& text, uint32_t value);
    void reportCompletion(qint64 total, qint64 done, bool succeeded);

    QThread* m_thread = nullptr;
    std::atomic<int> m_timeLimitMs{DefaultTimeLimitMs};
    qint64 m_lastTotal = -1;
    qint64 m_lastDone = -1;
    std::atomic<bool> m_stopRequested{false};
};
