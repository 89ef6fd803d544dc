#pragma once

#include "backup/basedeviceinfobackup.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QMessageBox>
class QRadioButton;
class QTableWidget;
class QWidget;

// The device table of the backup dialogs: one read-only row per device, coloured by model, the
// whole BaseDeviceInfoBackup record kept on the MAC cell, three re-orderings (by ID, by IP, by
// device type under grey group rows), and the busy box shown while a file is analysed. The viewer
// has the plain five columns; the dialogs that choose devices add a leading check-box column, and
// the replace dialog has no firmware column.
class BackupDeviceTable
{
public:
    enum class Columns
    {
        Viewer,     // ID, IP, MAC, DESCRIPTION, FW VERS
        CheckAndFw, // check, ID, IP, MAC, DESCRIPTION, FW VERS
        CheckNoFw,  // check, ID, IP, MAC, DESCRIPTION (wider)
    };
    enum class Order
    {
        Id,
        Ip,
        Model,
    };

    explicit BackupDeviceTable(Columns columns) : m_columns(columns) {}

    bool hasCheckColumn() const { return m_columns != Columns::Viewer; }
    int columnCount() const { return m_columns == Columns::CheckAndFw ? 6 : 5; }
    int macColumn() const { return hasCheckColumn() ? 3 : 2; }
    int descriptionColumn() const { return macColumn() + 1; }

    // The headers and widths; `firmwareHeader` replaces "FW VERS" where the table has it.
    void setHeaders(QTableWidget* table, const QString& firmwareHeader = QString()) const;
    void addDeviceRow(QTableWidget* table, const BaseDeviceInfoBackup& record) const;
    void addGroupRow(QTableWidget* table, const QString& title) const;
    // Whole-row single selection, minimum size in both directions.
    static void setSelectionBehaviour(QTableWidget* table);
    // Every column as wide as its header and its longest text (at least its own width); the
    // description no wider than the rest of the table's width (less a scroll bar when the rows need
    // one), so that no column runs off the table's right edge. Done again whenever the rows change.
    void fitColumns(QTableWidget* table) const;
    // Cells, headers, rows and columns gone.
    static void clear(QTableWidget* table);
    static bool isGroupRow(const QTableWidget* table, int row);
    // Rows whose check cell is checked (tables with a check column).
    QList<int> checkedRows(const QTableWidget* table) const;
    BaseDeviceInfoBackup recordOfRow(const QTableWidget* table, int row) const;
    // Rebuilds the table from its own rows in the new order (every check mark is lost).
    void reorder(QTableWidget* table, Order order, const QString& firmwareHeader = QString()) const;
    // The order chosen with its radio button: that button checked, the other two not, the rows
    // rebuilt.
    void applyOrder(QTableWidget* table, Order order, QRadioButton* byId, QRadioButton* byIp,
                    QRadioButton* byModel, const QString& firmwareHeader = QString()) const;

    // a.b.c.d as a 32-bit number (a first); 0 for a text that is no IPv4 address.
    static quint32 ipv4Value(const QString& text);
    // The backup file of a dialog's file step: the preset path when there is one (used once), else
    // the installer's choice in the file dialog (empty when cancelled).
    static QString chooseBackupFile(QWidget* parent, QString* presetPath);
    // The folder of `path` as the start of the next backup file dialog (empty: the default one).
    static void rememberBackupFolder(const QString& path);

    static QColor colourOf(const QString& modelName);
    static QColor groupColour() { return QColor(220, 220, 220); }
    // The busy box "Analyzing .sbk file. Please wait ..." with its busy bar, shown modeless.
    static QMessageBox* showAnalysisBox(QWidget* parent);
    // A busy box without a bar and with `text`, shown modeless.
    static QMessageBox* showWaitBox(QWidget* parent, const QString& text);

private:
    QList<int> ownWidths() const;
    void appendRow(QTableWidget* table, const QStringList& texts, const QColor& colour,
                   const BaseDeviceInfoBackup* record) const;

    Columns m_columns;
};

// The analysis a dialog is waiting for, with its busy box. One at a time: a request made while one
// runs is refused, and an answer that nobody waits for any more (the dialog was reset) is dropped.
class PendingAnalysis
{
public:
    bool running() const { return m_running; }
    // Shows the busy box; false (and nothing shown) while an analysis runs.
    bool start(QWidget* parent);
    // The awaited answer came: the box is hidden. False for an answer nobody waits for.
    bool finish();
    // The dialog was reset: the box is destroyed and a late answer will be dropped.
    void reset();
    QMessageBox* box() const { return m_box; }

private:
    QPointer<QMessageBox> m_box;
    bool m_running = false;
};
