#pragma once

#include <QWidget>

class QHostAddress;
class QRegularExpressionValidator;

namespace Ui {
class widget_filter_ip_to_ip;
}

// The IP range page of the report filter: From and To as dotted IPv4 addresses. Apply is enabled
// only for two complete addresses with From not above To; each group is read as a decimal number
// (a leading zero does not make it octal).
class widget_filter_ip_to_ip : public QWidget
{
    Q_OBJECT
public:
    explicit widget_filter_ip_to_ip(QWidget* parent);
    ~widget_filter_ip_to_ip() override;

    // Sets both addresses when both fields hold a complete address; otherwise leaves both as given.
    void GetFilterRange(QHostAddress* from, QHostAddress* to) const;
    void ResetFilter();
    int GetHeight() const;

signals:
    void CloseWindow();

private slots:
    void on_pushButton_released();
    void on_FilterFrom_textChanged(const QString&);
    void on_FilterTo_textChanged(const QString&);

private:
    void checkRange();
    bool IsRangeInOrder() const;

    Ui::widget_filter_ip_to_ip* ui;
    QRegularExpressionValidator* m_validator = nullptr;
};
