#include "widget_address_book.h"

#include "ui_widget_address_book.h"
#include "ui_widget_address_book__small_ui.h"

#include "addressbookstyle.h"
#include "panelmessages.h"
#include "richtext.h"
#include "widget_address_book__add_local_output.h"
#include "widget_address_book__add_norva_device_single_output.h"
#include "widget_address_book__add_norva_door_panel.h"
#include "widget_address_book__add_norva_intercom.h"
#include "widget_address_book__add_rtsp_camera.h"
#include "widget_address_book__add_sip_device.h"
#include "widget_address_book__add_sip_device_direct.h"
#include "widget_address_book__add_web_page.h"

#include "common/appsettings.h"
#include "registry/norvadevice_filemanager.h"
#include "registry/norvadevices.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <cstring>

namespace {

constexpr uint32_t RowSize = AddressBookElement::Size;
// The delete icon's column, from the list's right edge.
constexpr int DeleteColumnWidth = 46;

QString iconOf(uint16_t type)
{
    switch (type) {
    case AddressBookElement::RtspCamera:
        return QStringLiteral(":/images/icon/AddressBook__ElementType_Rtsp_Icon.png");
    case AddressBookElement::SipDevice:
    case AddressBookElement::SipDeviceDirect:
        return QStringLiteral(":/images/icon/AddressBook__ElementType_Sip_Icon.png");
    case AddressBookElement::ThirdPartyWebIntegration:
        return QStringLiteral(":/images/icon/AddressBook__ElementType_Web_Icon.png");
    default:
        return QStringLiteral(":/images/icon/AddressBook__ElementType_Norva_Icon.png");
    }
}

QLabel* iconLabel(const QString& path, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(32, 32);
    label->setPixmap(QPixmap(path).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return label;
}

} // namespace

widget_address_book::widget_address_book(QWidget* parent, bool compact) : QWidget(parent)
{
    if (compact) {
        uiCompact = new Ui::widget_address_book__small_ui;
        uiCompact->setupUi(this);
        w = new Widgets{uiCompact->btnEmptyAddressBook, uiCompact->listAddressBook, uiCompact->lblElementsCount,
                        uiCompact->cmbElementType, uiCompact->widgetAddOrEdit_Element};
    } else {
        uiFull = new Ui::widget_address_book;
        uiFull->setupUi(this);
        w = new Widgets{uiFull->btnEmptyAddressBook, uiFull->listAddressBook, uiFull->lblElementsCount,
                        uiFull->cmbElementType, uiFull->widgetAddOrEdit_Element};
    }
    setStyleSheet(QString(AddressBookStyle::Editor) + QString(AddressBookStyle::Book));
    w->list->setStyleSheet(AddressBookStyle::List);
    w->list->setFocusPolicy(Qt::StrongFocus);
    m_offline = AppSettings().GetValue(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED) == QLatin1String("1");
    resetList();
    ClearElementTypeComboBox();

    m_intercom = new widget_address_book__add_norva_intercom(this);
    m_doorPanel = new widget_address_book__add_norva_door_panel(this);
    m_output = new widget_address_book__add_norva_device_single_output(this);
    m_sip = new widget_address_book__add_sip_device(this);
    m_rtsp = new widget_address_book__add_rtsp_camera(this);
    m_web = new widget_address_book__add_web_page(this);
    m_sipDirect = new widget_address_book__add_sip_device_direct(this);
    m_localOutput = new widget_address_book__add_local_output(this);
    hideEditors();

    connect(m_intercom, &AddressBookDeviceAdder::AddressBook_ElementAddedOrEdited, this,
            &widget_address_book::OnAddressBook_Updated);
    connect(m_doorPanel, &AddressBookDeviceAdder::AddressBook_ElementAddedOrEdited, this,
            &widget_address_book::OnAddressBook_Updated);
    connect(m_output, &widget_address_book__add_norva_device_single_output::AddressBook_ElementAddedOrEdited, this,
            &widget_address_book::OnAddressBook_Updated);
    connect(m_localOutput, &widget_address_book__add_local_output::AddressBook_ElementAddedOrEdited, this,
            &widget_address_book::OnAddressBook_Updated);
    for (AddressBookElementEditor* editor : {static_cast<AddressBookElementEditor*>(m_sip),
                                             static_cast<AddressBookElementEditor*>(m_rtsp),
                                             static_cast<AddressBookElementEditor*>(m_web),
                                             static_cast<AddressBookElementEditor*>(m_sipDirect)}) {
        connect(editor, &AddressBookElementEditor::AddressBook_ElementAddedOrEdited, this,
                &widget_address_book::OnAddressBook_Updated);
        connect(editor, &AddressBookElementEditor::AddressBook_Table_Deselect, this,
                &widget_address_book::OnAddressBook_Table_Deselect);
    }
    connect(w->type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &widget_address_book::OnCmbElementType__CurrentIndexChanged);
    m_output1Name = QStringLiteral("OUTPUT 1");
    m_output2Name = QStringLiteral("OUTPUT 2");
    w->list->installEventFilter(this);
    w->list->viewport()->installEventFilter(this);
}

widget_address_book::~widget_address_book()
{
    delete uiFull;
    delete uiCompact;
    delete w;
}

void widget_address_book::hideEditors()
{
    for (QWidget* editor : std::initializer_list<QWidget*>{m_intercom, m_doorPanel, m_output, m_sip, m_rtsp, m_web,
                                                           m_sipDirect, m_localOutput})
        editor->hide();
}

QWidget* widget_address_book::editorOf(uint16_t type) const
{
    switch (type) {
    case AddressBookElement::NorvaVideoDoorPanel:
        return m_doorPanel;
    case AddressBookElement::NorvaIntercom:
        return m_intercom;
    case AddressBookElement::NorvaDeviceSingleOutput:
        return m_output;
    case AddressBookElement::RtspCamera:
        return m_rtsp;
    case AddressBookElement::SipDevice:
        return m_sip;
    case AddressBookElement::LocalOutput:
        return m_localOutput;
    case AddressBookElement::ThirdPartyWebIntegration:
        return m_web;
    case AddressBookElement::SipDeviceDirect:
        return m_sipDirect;
    default:
        return nullptr;
    }
}

void widget_address_book::ClearWidget()
{
    abandonEdits();
    resetList();
    w->count->setText(QStringLiteral("0"));
    hideEditors();
    m_output1Name = QStringLiteral("OUTPUT 1");
    m_output2Name = QStringLiteral("OUTPUT 2");
    m_ioModulesOnly = false;
    m_rows = nullptr;
    m_capacity = 0;
    m_number = 0;
    for (AddressBookElementEditor* editor : {static_cast<AddressBookElementEditor*>(m_sip),
                                             static_cast<AddressBookElementEditor*>(m_rtsp),
                                             static_cast<AddressBookElementEditor*>(m_web),
                                             static_cast<AddressBookElementEditor*>(m_sipDirect)})
        editor->SetWidgetParameters(nullptr, 0, &m_number);
}

void widget_address_book::SetTitle(const QString& title)
{
    // The full layout keeps its fixed titles.
    if (uiCompact)
        uiCompact->groupAddNorvaIntercom->setTitle(title);
}

void widget_address_book::Set_OutputDevices_IoModulesOnly()
{
    m_ioModulesOnly = true;
}

void widget_address_book::ClearElementTypeComboBox()
{
    const QSignalBlocker blocker(w->type);
    w->type->clear();
    m_typeCount = 0;
}

void widget_address_book::FillElementTypeComboBox(unsigned short elementType)
{
    if (m_typeCount >= MaxElementTypes || !AddressBookElement::isKnownType(elementType))
        return;
    QString label;
    switch (elementType) {
    case AddressBookElement::NorvaVideoDoorPanel:
        label = tr("Norva Door Panel");
        break;
    case AddressBookElement::NorvaIntercom:
        label = tr("Norva Intercom");
        break;
    case AddressBookElement::NorvaDeviceSingleOutput:
        label = tr("Output on Norva Device");
        break;
    case AddressBookElement::RtspCamera:
        label = tr("RTSP Camera");
        break;
    case AddressBookElement::SipDevice:
        label = tr("SIP (Voip) Device");
        break;
    case AddressBookElement::LocalOutput:
        label = tr("Local Output");
        break;
    case AddressBookElement::ThirdPartyWebIntegration:
        label = tr("Web Page");
        break;
    default:
        label = tr("SIP (Voip) Device (Direct IP)");
        break;
    }
    const QSignalBlocker blocker(w->type);
    w->type->addItem(label);
    m_types[m_typeCount++] = elementType;
}

void widget_address_book::SetWidgetParameters(unsigned short id, const unsigned char ip[4], const QString& fileName,
                                              NorvaDevices* devices, NorvaDevice_FileManager* files,
                                              bool directIpSipAllowed)
{
    abandonEdits();
    m_directIpSipAllowed = directIpSipAllowed;
    m_files = files;
    m_fileName = fileName;

    m_rows = nullptr;
    m_capacity = 0;
    m_number = 0;
    unsigned char* local = nullptr;
    uint32_t length = 0;
    if (files && files->Get_FileTable_Rows(fileName, true, false, &local, nullptr, &length) == 0 && local) {
        m_capacity = files->Get_FileTable_TotalNumOfRows(fileName, RowSize);
        if (m_capacity > 0) {
            m_rows = reinterpret_cast<AddressBookElement*>(local);
            m_number = qMin(files->Get_FileTable_Local_NumberOfElements(fileName, RowSize), m_capacity);
        }
    }

    m_intercoms.clear();
    m_doorPanels.clear();
    m_outputDevices.clear();
    if (devices) {
        m_intercoms = devices->GetDeviceList_Intercoms(id, ip, m_offline);
        m_doorPanels = devices->GetDeviceList_DoorPanels(id, ip, m_offline);
        m_outputDevices = m_ioModulesOnly ? devices->GetDeviceList_IoModules(id, ip, m_offline)
                                          : devices->GetDeviceList_DoorPanelsAndIoModules(id, ip, m_offline);
    }

    resetList();
    rebuildList();
    selectTypeQuietly(0);
    showEditorOf(0);
    showCount();

    m_doorPanel->SetWidgetParameters(m_doorPanels.data(), uint32_t(m_doorPanels.size()), m_rows, m_capacity,
                                     &m_number);
    m_intercom->SetWidgetParameters(m_intercoms.data(), uint32_t(m_intercoms.size()), m_rows, m_capacity,
                                    &m_number);
    m_output->SetWidgetParameters(m_outputDevices.data(), uint32_t(m_outputDevices.size()), m_rows, m_capacity,
                                  &m_number);
    m_localOutput->SetWidgetParameters(m_rows, m_capacity, &m_number, m_output1Name, m_output2Name);
}

void widget_address_book::UpdateLocalOutputsNames(const QString& output1Name, const QString& output2Name)
{
    using L = AddressBookElement::Local;
    m_output1Name = output1Name;
    m_output2Name = output2Name;
    const int current = w->type->currentIndex();
    if (current >= 0 && current < m_typeCount && m_types[current] == AddressBookElement::LocalOutput)
        m_localOutput->SetWidgetParameters(m_rows, m_capacity, &m_number, m_output1Name, m_output2Name);
    bool changed = false;
    for (uint32_t i = 0; m_rows && i < m_number; ++i) {
        AddressBookElement& e = m_rows[i];
        if (e.type() != AddressBookElement::LocalOutput)
            continue;
        const uint32_t output = e.uint32At(L::Id);
        if (output != 1 && output != 2)
            continue;
        const QString& name = output == 1 ? m_output1Name : m_output2Name;
        if (e.textBytesAt(L::Description, L::DescriptionSize) != AddressBookElement::storedBytes(name, L::DescriptionSize)) {
            e.setTextAt(L::Description, L::DescriptionSize, name);
            changed = true;
        }
    }
    if (changed) {
        rebuildList();
        emit FileChanged(m_fileName);
    }
}

// ---- list ----

void widget_address_book::connectList(bool on)
{
    if (on) {
        connect(w->list, &QListWidget::itemClicked, this, &widget_address_book::OnAddressBook__ItemClicked,
                Qt::UniqueConnection);
        connect(w->list->model(), &QAbstractItemModel::rowsMoved, this, &widget_address_book::OnAddressBook__RowsMoved,
                Qt::UniqueConnection);
    } else {
        disconnect(w->list, &QListWidget::itemClicked, this, &widget_address_book::OnAddressBook__ItemClicked);
        disconnect(w->list->model(), &QAbstractItemModel::rowsMoved, this,
                   &widget_address_book::OnAddressBook__RowsMoved);
    }
}

void widget_address_book::resetList()
{
    connectList(false);
    w->list->clear();
    w->list->setDragDropMode(QAbstractItemView::InternalMove);
    w->list->setDefaultDropAction(Qt::MoveAction);
    w->list->setSelectionMode(QAbstractItemView::SingleSelection);
    connectList(true);
}

void widget_address_book::rebuildList()
{
    w->list->hide();
    connectList(false);
    w->list->clear();
    for (uint32_t r = 0; m_rows && r < m_number; ++r) {
        auto* item = new QListWidgetItem(QString(), w->list);
        if (!AddressBookElement::isKnownType(m_rows[r].type()))
            continue;
        item->setSizeHint(QSize(w->list->width() - 31, 32));
        w->list->setItemWidget(item, rowWidget(r));
    }
    connectList(true);
    w->list->show();
}

QWidget* widget_address_book::rowWidget(uint32_t row) const
{
    const AddressBookElement& e = m_rows[row];
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(iconLabel(iconOf(e.type()), widget));
    auto* text = new QLabel(rowText(e), widget);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setObjectName(QStringLiteral("lblAddressBookElementText"));
    layout->addWidget(text, 1);
    auto* remove = iconLabel(QStringLiteral(":/images/icon/IconDelete.png"), widget);
    remove->setObjectName(QStringLiteral("lblAddressBookElementDelete"));
    layout->addWidget(remove);
    widget->setFixedHeight(32);
    widget->setToolTip(rowToolTip(e));
    return widget;
}

const address_book_device_info_typedef* widget_address_book::matchingDevice(const AddressBookElement& e) const
{
    const QVector<address_book_device_info_typedef>* list = nullptr;
    uint32_t idAt = 0, ipAt = 0, descriptionAt = 0;
    switch (e.type()) {
    case AddressBookElement::NorvaVideoDoorPanel:
    case AddressBookElement::NorvaIntercom:
        list = e.type() == AddressBookElement::NorvaVideoDoorPanel ? &m_doorPanels : &m_intercoms;
        idAt = AddressBookElement::Device::Id;
        ipAt = AddressBookElement::Device::IpAddress;
        descriptionAt = AddressBookElement::Device::Description;
        break;
    case AddressBookElement::NorvaDeviceSingleOutput:
        list = &m_outputDevices;
        idAt = AddressBookElement::RemoteOutput::RemoteDeviceId;
        ipAt = AddressBookElement::RemoteOutput::RemoteDeviceIp;
        descriptionAt = AddressBookElement::RemoteOutput::RemoteDeviceDescription;
        break;
    default:
        return nullptr;
    }
    const QString description = e.textAt(descriptionAt, 128);
    const address_book_device_info_typedef* found = nullptr;
    for (const address_book_device_info_typedef& row : *list) {
        if (row.DeviceID == e.uint16At(idAt) && std::memcmp(row.IpAddress, e.Data + ipAt, 4) == 0 &&
            row.Description == description)
            found = &row; // the last match holds
    }
    return found;
}

bool widget_address_book::isOnNetwork(const AddressBookElement& e) const
{
    return matchingDevice(e) != nullptr;
}

bool widget_address_book::outputNameUnchanged(const AddressBookElement& e, QString* current) const
{
    using R = AddressBookElement::RemoteOutput;
    const address_book_device_info_typedef* device = matchingDevice(e);
    const uint32_t output = e.uint32At(R::Id);
    const bool exists = device && output >= 1 && output <= qMin<uint32_t>(device->NumOfOutputs, 16);
    *current = exists ? device->OutputNames[output - 1] : QString();
    return exists && *current == e.textAt(R::Description, R::TextSize);
}

QString widget_address_book::rowText(const AddressBookElement& e) const
{
    using R = AddressBookElement::RemoteOutput;
    switch (e.type()) {
    case AddressBookElement::NorvaVideoDoorPanel:
    case AddressBookElement::NorvaIntercom: {
        const QString text = e.textAt(AddressBookElement::Device::Description, 128);
        return isOnNetwork(e) ? text : text + tr("  (Not Found)");
    }
    case AddressBookElement::NorvaDeviceSingleOutput: {
        const QString text = e.textAt(R::Description, R::TextSize);
        if (!isOnNetwork(e))
            return text + tr("  (Not Found)");
        QString current;
        return outputNameUnchanged(e, &current) ? text : text + tr("  (Output Name Changed)");
    }
    case AddressBookElement::LocalOutput:
        return e.textAt(AddressBookElement::Local::Description, AddressBookElement::Local::DescriptionSize);
    case AddressBookElement::SipDeviceDirect:
        return e.textAt(AddressBookElement::SipDirect::Description, 128);
    default: // 4, 5, 16: the description lies at 130
        return e.textAt(AddressBookElement::Url::Description, 128);
    }
}

QString widget_address_book::rowToolTip(const AddressBookElement& e) const
{
    using D = AddressBookElement::Device;
    using R = AddressBookElement::RemoteOutput;
    using U = AddressBookElement::Url;
    const QString br = QStringLiteral("<br>");
    auto text = [&e](uint32_t offset, uint32_t width) { return RichText::escaped(e.textAt(offset, width)); };
    switch (e.type()) {
    case AddressBookElement::NorvaVideoDoorPanel:
    case AddressBookElement::NorvaIntercom: {
        const QString header = isOnNetwork(e) ? tr("<b>NORVA DEVICE PARAMETERS</b><br>")
                                              : tr("<b>DEVICE NOT FOUND ON NETWORK</b><br>");
        return header + QStringLiteral("ID:  ") + QString::number(e.uint16At(D::Id)) + br + QStringLiteral("IP:  ") +
               e.ipTextAt(D::IpAddress) + br + tr("DESCRIPTION:  ") + text(D::Description, D::DescriptionSize) + br +
               (e.type() == AddressBookElement::NorvaVideoDoorPanel ? tr("TYPE:  DOOR PANEL") : tr("TYPE:  INTERCOM"));
    }
    case AddressBookElement::NorvaDeviceSingleOutput: {
        QString current;
        const bool found = isOnNetwork(e);
        const bool same = found && outputNameUnchanged(e, &current);
        const QString header = !found ? tr("<b>DEVICE NOT FOUND ON NETWORK</b><br>")
                                      : (same ? tr("<b>NORVA DEVICE PARAMETERS</b><br>")
                                              : tr("<b>OUTPUT NAME CHANGED</b><br>"));
        QString tip = header + QStringLiteral("ID:  ") + QString::number(e.uint16At(R::RemoteDeviceId)) + br +
                      QStringLiteral("IP:  ") + e.ipTextAt(R::RemoteDeviceIp) + br + tr("DESCRIPTION:  ") +
                      text(R::RemoteDeviceDescription, R::TextSize) + br + tr("OUTPUT ID:  ") +
                      QString::number(e.uint32At(R::Id)) + br + tr("OUTPUT NAME:  ") + text(R::Description, R::TextSize);
        if (found && !same)
            tip += br + tr("CURRENT OUTPUT NAME:  ") + RichText::escaped(current);
        return tip;
    }
    case AddressBookElement::RtspCamera:
        return tr("<b>RTSP CAMERA PARAMETERS</b><br>") + tr("RTSP CAMERA URL:  ") +
               text(U::Url_, U::TextSize) + br + tr("RTSP CAMERA DESCRIPTION:  ") +
               text(U::Description, U::TextSize) + br + tr("RTSP CAMERA AUTHENTICATION ENABLED:  ") +
               (e.Data[U::CameraUsername] != 0 ? tr("Yes") : tr("No"));
    case AddressBookElement::SipDevice:
        return tr("<b>SIP DEVICE PARAMETERS</b><br>") + tr("SIP ID:  ") +
               text(AddressBookElement::Sip::IdToCall, 128) + br + tr("DESCRIPTION:  ") +
               text(AddressBookElement::Sip::Description, 128);
    case AddressBookElement::LocalOutput:
        return tr("<b>LOCAL OUTPUT PARAMETERS</b><br>") + QStringLiteral("ID:  ") +
               QString::number(e.uint32At(AddressBookElement::Local::Id)) + br + tr("OUTPUT NAME:  ") +
               text(AddressBookElement::Local::Description, AddressBookElement::Local::DescriptionSize) + br;
    case AddressBookElement::ThirdPartyWebIntegration:
        return tr("<b>WEB PAGE PARAMETERS</b><br>") + tr("WEB PAGE URL:  ") + text(U::Url_, U::TextSize) +
               br + tr("WEB PAGE DESCRIPTION:  ") + text(U::Description, U::TextSize) + br +
               tr("WEB PAGE AUTHENTICATION ENABLED:  ") +
               (e.Data[U::WebUsername] != 0 ? tr("Yes") : tr("No"));
    case AddressBookElement::SipDeviceDirect:
        return tr("<b>SIP DEVICE PARAMETERS</b><br>") + tr("SIP IP AND PORT:  ") + e.sipDirectText() + br +
               tr("DESCRIPTION:  ") + text(AddressBookElement::SipDirect::Description, 128);
    default:
        return QString();
    }
}

void widget_address_book::showCount()
{
    w->count->setText(QString::number(m_number));
}

// ---- element type ----

void widget_address_book::selectTypeQuietly(int comboIndex)
{
    const QSignalBlocker blocker(w->type);
    w->type->setCurrentIndex(comboIndex);
}

void widget_address_book::OnCmbElementType__CurrentIndexChanged(int index)
{
    qDebug() << "widget_address_book::OnCmbElementType__CurrentIndexChanged";
    showEditorOf(index);
}

void widget_address_book::showEditorOf(int comboIndex)
{
    if (comboIndex < 0 || comboIndex >= m_typeCount) {
        hideEditors();
        return;
    }
    if (m_types[comboIndex] == AddressBookElement::SipDeviceDirect && !m_directIpSipAllowed) {
        PanelMessages::showMessageBox(this, PanelMessages::firmwareUnsupportedChoiceText(), 2);
        selectTypeQuietly(0);
        comboIndex = 0;
    }
    hideEditors();
    const uint16_t type = m_types[comboIndex];
    QWidget* editor = editorOf(type);
    if (!editor)
        return;
    editor->setParent(w->area);
    editor->move(0, 0);
    switch (type) {
    case AddressBookElement::NorvaVideoDoorPanel:
        m_doorPanel->SetWidgetParameters(m_doorPanels.data(), uint32_t(m_doorPanels.size()), m_rows, m_capacity,
                                         &m_number);
        break;
    case AddressBookElement::NorvaIntercom:
        m_intercom->SetWidgetParameters(m_intercoms.data(), uint32_t(m_intercoms.size()), m_rows, m_capacity,
                                        &m_number);
        break;
    case AddressBookElement::NorvaDeviceSingleOutput:
        m_output->SetWidgetParameters(m_outputDevices.data(), uint32_t(m_outputDevices.size()), m_rows, m_capacity,
                                      &m_number);
        break;
    case AddressBookElement::LocalOutput:
        m_localOutput->SetWidgetParameters(m_rows, m_capacity, &m_number, m_output1Name, m_output2Name);
        break;
    default: {
        auto* editing = static_cast<AddressBookElementEditor*>(editor);
        editing->SetWidgetParameters(m_rows, m_capacity, &m_number);
        editing->ResetEditingArea();
        break;
    }
    }
    editor->show();
}

// ---- changes of the rows ----

void widget_address_book::abandonEdits()
{
    m_sip->AbandonEdit();
    m_rtsp->AbandonEdit();
    m_web->AbandonEdit();
    m_sipDirect->AbandonEdit();
}

void widget_address_book::tellRemoved(uint16_t type)
{
    switch (type) {
    case AddressBookElement::NorvaVideoDoorPanel:
        m_doorPanel->OnAddressBookElementRemoved();
        break;
    case AddressBookElement::NorvaIntercom:
        m_intercom->OnAddressBookElementRemoved();
        break;
    case AddressBookElement::NorvaDeviceSingleOutput:
        m_output->OnAddressBookElementRemoved();
        break;
    case AddressBookElement::LocalOutput:
        m_localOutput->OnAddressBookElementRemoved();
        break;
    case AddressBookElement::SipDevice:
        m_sip->OnAddressBookElementRemoved();
        break;
    case AddressBookElement::SipDeviceDirect:
        m_sipDirect->OnAddressBookElementRemoved();
        break;
    case AddressBookElement::RtspCamera:
        m_rtsp->ResetEditingArea();
        break;
    case AddressBookElement::ThirdPartyWebIntegration:
        m_web->ResetEditingArea();
        break;
    default:
        break;
    }
}

void widget_address_book::removeElement(uint32_t row)
{
    if (!m_rows || row >= m_number)
        return;
    const uint16_t type = m_rows[row].type();
    AddressBookRows::remove(m_rows, &m_number, row);
    abandonEdits();
    tellRemoved(type);
    emit FileChanged(m_fileName);
    showCount();
}

void widget_address_book::OnAddressBook_Updated()
{
    qDebug() << "widget_address_book::OnAddressBook_Updated()";
    rebuildList();
    emit FileChanged(m_fileName);
    showCount();
}

void widget_address_book::OnAddressBook_Table_Deselect()
{
    w->list->setCurrentRow(-1);
}

void widget_address_book::OnAddressBook__ItemClicked()
{
    const int row = w->list->currentRow();
    if (row < 0 || !m_rows || uint32_t(row) >= m_number)
        return;
    if (m_lastPress.x() >= w->list->width() - DeleteColumnWidth) {
        qDebug() << "OnAddressBook__ItemClicked()   DELETE";
        delete w->list->takeItem(row);
        removeElement(uint32_t(row));
        return;
    }
    qDebug() << "OnAddressBook__ItemClicked()   EDIT";
    const uint16_t type = m_rows[row].type();
    int entry = -1;
    for (int i = 0; i < m_typeCount; ++i) {
        if (m_types[i] == type) {
            entry = i;
            break;
        }
    }
    if (entry < 0)
        return;
    selectTypeQuietly(entry);
    showEditorOf(entry);
    if (w->type->currentIndex() != entry)
        return; // refused (direct-IP SIP without the firmware for it)
    switch (type) {
    case AddressBookElement::RtspCamera:
        m_rtsp->LoadElementForEditing(row);
        break;
    case AddressBookElement::ThirdPartyWebIntegration:
        m_web->LoadElementForEditing(row);
        break;
    case AddressBookElement::SipDevice:
        m_sip->LoadElementForEditing(row);
        break;
    case AddressBookElement::SipDeviceDirect:
        m_sipDirect->LoadElementForEditing(row);
        break;
    default:
        break;
    }
}

void widget_address_book::OnAddressBook__RowsMoved(const QModelIndex&, int start, int, const QModelIndex&, int row)
{
    qDebug() << "OnAddressBook_RowsMoved()";
    if (!m_rows || start < 0 || uint32_t(start) >= m_number)
        return;
    const int target = start < row ? row - 1 : row;
    if (target < 0 || uint32_t(target) >= m_number)
        return;
    AddressBookRows::move(m_rows, m_number, uint32_t(start), uint32_t(target));
    abandonEdits();
    emit FileChanged(m_fileName);
}

void widget_address_book::on_btnEmptyAddressBook_clicked()
{
    if (!PanelMessages::askYesOrNo(this, QStringLiteral("Lumaq Revura"),
                                   tr("Are you sure you want to delete address book?"), 2))
        return;
    bool occurred[4] = {false, false, false, false}; // types 1, 2, 3, 6
    for (uint32_t i = 0; m_rows && i < m_number; ++i) {
        switch (m_rows[i].type()) {
        case AddressBookElement::NorvaVideoDoorPanel:
            occurred[0] = true;
            break;
        case AddressBookElement::NorvaIntercom:
            occurred[1] = true;
            break;
        case AddressBookElement::NorvaDeviceSingleOutput:
            occurred[2] = true;
            break;
        case AddressBookElement::LocalOutput:
            occurred[3] = true;
            break;
        default:
            break;
        }
    }
    AddressBookRows::empty(m_rows, m_capacity, &m_number);
    abandonEdits();
    resetList();
    const uint16_t types[4] = {AddressBookElement::NorvaVideoDoorPanel, AddressBookElement::NorvaIntercom,
                               AddressBookElement::NorvaDeviceSingleOutput, AddressBookElement::LocalOutput};
    for (int i = 0; i < 4; ++i) {
        if (occurred[i])
            tellRemoved(types[i]);
    }
    selectTypeQuietly(0);
    showEditorOf(0);
    emit FileChanged(m_fileName);
    showCount();
}

bool widget_address_book::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == w->list->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // Where the click landed decides between delete and edit (in list coordinates).
        m_lastPress = w->list->viewport()->mapTo(w->list, static_cast<QMouseEvent*>(event)->pos());
    } else if (watched == w->list && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int row = w->list->currentRow();
        if (row >= 0 && m_rows && uint32_t(row) < m_number) {
            qDebug() << "PREMUTO CANC";
            delete w->list->takeItem(row);
            removeElement(uint32_t(row));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
