#pragma once

#include "cloud/norva_update__product_last_version_row.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QVector>

class QThread;
class QTimer;

// Asks the cloud service once per run which software versions the maker offers and hands the rows
// of the products this program knows to the main window. Lives in a thread of its own at normal
// priority: the first check runs 200 ms after the thread has started; while the service cannot be
// reached the check is repeated every 4000 ms; the first answer ends the checks for the run.
class NorvaUpdate : public QObject
{
    Q_OBJECT
public:
    explicit NorvaUpdate(QObject* parent = nullptr);
    ~NorvaUpdate() override;
    NorvaUpdate(const NorvaUpdate&) = delete;
    NorvaUpdate& operator=(const NorvaUpdate&) = delete;

    static constexpr int FirstCheckDelayMs = 200;
    static constexpr int RetryIntervalMs = 4000;

    // Reads the product list: false when the root is not "Products". Entries read before an XML
    // error are kept. `models` and `versions` hold one entry per position.
    static bool ParseProductList(const QByteArray& document, QStringList& models, QStringList& versions,
                                 quint32& count);

    // Ends the worker thread in bounded time (shutdown and tests); true when it has ended.
    bool stopThread(int timeoutMs = 10000);

signals:
    void NorvaUpdate__CurrentSwVersionsReceivedFromServer(QVector<norva_update__product_last_version_row> rows);

public slots:
    void OnCheckUpdates__TimerElapsed();
    void OnThreadStarted();

private:
    QThread* m_thread = nullptr;
    QTimer* m_timer = nullptr;
    QVector<norva_update__product_last_version_row> m_rows;
};
