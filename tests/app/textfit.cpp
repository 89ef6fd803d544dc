#include "textfit.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace TextFit {

namespace {

const QChar Ellipsis(0x2026);
// A line box taller than its room by this much (half at each edge) loses at most the tip of an
// accent or a descender: not counted.
constexpr int LineSlack = 2;

QString pathOf(const QWidget* widget)
{
    QStringList names;
    const QWidget* window = widget->window();
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            names.prepend(name);
    }
    while (names.size() > 4)
        names.removeFirst();
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
           (names.isEmpty() ? QStringLiteral("(unnamed)") : names.join(QLatin1Char('/')));
}

QString sizeText(const QSize& need, const QSize& room)
{
    return QStringLiteral("needs %1 x %2 px, has %3 x %4")
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

// The ancestor (up to the window) that hides part of `rect` (in `widget`'s coordinates); none when
// the rect shows whole or sits in a scrolling viewport. A widget wholly outside its own parent is
// hidden on purpose (a group folded to a smaller height): `*hidden` is set.
QWidget* cutBy(const QWidget* widget, QRect rect, bool* hidden)
{
    const QWidget* window = widget->window();
    *hidden = false;
    for (const QWidget* w = widget; w != window; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        rect.translate(w->pos());
        auto* area = qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent)
            return nullptr;
        if (w == widget && !parent->rect().intersects(rect)) {
            *hidden = true;
            return nullptr;
        }
        if (!parent->rect().contains(rect))
            return parent;
    }
    return nullptr;
}

struct Checker
{
    QList<Clip> clips;

    void add(const QWidget* widget, const QString& text, const QString& why)
    {
        clips.append({pathOf(widget), text, why});
    }

    // The text needs `need` and gets `room`; `shown` is where it shows in the widget.
    void check(const QWidget* widget, const QString& text, const QSize& need, const QSize& room,
               const QRect& shown)
    {
        bool hidden = false;
        const QWidget* cutter = cutBy(widget, shown, &hidden);
        if (hidden)
            return;
        if (text.contains(Ellipsis))
            add(widget, text, QStringLiteral("elided"));
        if (need.width() > room.width() || need.height() > room.height() + LineSlack)
            add(widget, text, sizeText(need, room));
        else if (cutter)
            add(widget, text, QStringLiteral("cut by ") + pathOf(cutter));
    }

    void label(const QLabel* l)
    {
        const QString text = l->text();
        const QString plain = Qt::mightBeRichText(text) && l->textFormat() != Qt::PlainText
                                  ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                  : text;
        if (plain.trimmed().isEmpty())
            return;
        // The label's own measure, margins, indent and style-sheet padding included.
        const QSize hint = l->minimumSizeHint();
        const QSize need(hint.width(), l->wordWrap() ? l->heightForWidth(l->width()) : hint.height());
        const QRect area = l->contentsRect();
        const QSize extra = l->size() - area.size();
        const QSize textSize(qMin(need.width() - extra.width(), area.width()),
                             qMin(need.height() - extra.height(), area.height()));
        check(l, plain, need, l->size(),
              QStyle::alignedRect(l->layoutDirection(), l->alignment(), textSize, area));
    }

    static QString withoutMnemonics(QString text)
    {
        text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
        text.remove(QLatin1Char('&'));
        return text.replace(QChar(0xE000), QLatin1Char('&'));
    }

    static QSize textSize(const QAbstractButton* b)
    {
        QSize size = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        if (!b->icon().isNull())
            size.rwidth() += b->iconSize().width() + 4;
        return size;
    }

    void pushButton(const QPushButton* b)
    {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.icon = b->icon();
        option.iconSize = b->iconSize();
        if (b->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (b->autoDefault() || b->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (b->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        check(b, withoutMnemonics(b->text()), textSize(b), contents.size(), b->rect());
    }

    // Check boxes and radio buttons: the text starts after the indicator and runs to the edge.
    void indicatorButton(const QAbstractButton* b, QStyle::SubElement contentsElement)
    {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.icon = b->icon();
        option.iconSize = b->iconSize();
        const QRect contents = b->style()->subElementRect(contentsElement, &option, b);
        const QSize text = textSize(b);
        const QSize need(contents.left() + text.width(), text.height());
        check(b, withoutMnemonics(b->text()), need, b->size(),
              QRect(0, 0, qMin(need.width(), b->width()), b->height()));
    }

    void toolButton(const QToolButton* b)
    {
        if (b->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        check(b, withoutMnemonics(b->text()), b->sizeHint(), b->size(), b->rect());
    }

    void groupBox(const QGroupBox* g)
    {
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = g->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat())
            option.features |= QStyleOptionFrame::Flat;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        const int width =
            qMax(label.width(), g->fontMetrics().size(Qt::TextShowMnemonic, g->title()).width());
        const QRect shown(label.left(), label.top(), width, label.height());
        const QSize need(qMax(0, label.left()) + width, label.height());
        if (label.left() < 0)
            add(g, withoutMnemonics(g->title()), QStringLiteral("title starts left of the box"));
        else
            check(g, withoutMnemonics(g->title()), need,
                  QSize(g->width(), qMax(g->height(), label.bottom() + 1)), shown);
    }

    // The font of a tab's text: the bar's, unless a style sheet gives the tabs their own.
    static QFont tabFont(const QTabBar* bar)
    {
        QFont font = bar->font();
        static const QRegularExpression rule(QStringLiteral("QTabBar::tab\\s*\\{([^}]*)\\}"));
        static const QRegularExpression size(QStringLiteral("(\\d+)(px|pt)"));
        static const QRegularExpression family(QStringLiteral("\"([^\"]+)\""));
        for (const QWidget* w = bar; w; w = w->parentWidget()) {
            bool found = false;
            auto it = rule.globalMatch(w->styleSheet());
            while (it.hasNext()) {
                const QString body = it.next().captured(1);
                for (const QString& declaration : body.split(QLatin1Char(';'))) {
                    const QString name = declaration.section(QLatin1Char(':'), 0, 0).trimmed();
                    const QString value = declaration.section(QLatin1Char(':'), 1).trimmed();
                    if (!name.startsWith(QLatin1String("font")))
                        continue;
                    found = true;
                    if (value.contains(QLatin1String("bold")))
                        font.setBold(true);
                    const QRegularExpressionMatch s = size.match(value);
                    if (s.hasMatch())
                        s.captured(2) == QLatin1String("px") ? font.setPixelSize(s.captured(1).toInt())
                                                             : font.setPointSize(s.captured(1).toInt());
                    const QRegularExpressionMatch f = family.match(value);
                    if (name == QLatin1String("font") && f.hasMatch())
                        font.setFamily(f.captured(1));
                }
            }
            if (found)
                return font;
        }
        return font;
    }

    // A tab's text is centred on the style's text area; it may spill into the tab's padding but
    // not onto its icon nor past the tab's frame.
    void tabBar(const QTabBar* bar)
    {
        constexpr int Frame = 4;
        const QFontMetrics metrics(tabFont(bar));
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            QStyleOptionTab option;
            option.initFrom(bar);
            option.rect = bar->tabRect(i);
            option.text = bar->tabText(i);
            option.icon = bar->tabIcon(i);
            option.iconSize = bar->iconSize();
            option.shape = bar->shape();
            option.documentMode = bar->documentMode();
            if (i == bar->currentIndex())
                option.state |= QStyle::State_Selected;
            const QRect area = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            const QSize text = metrics.size(Qt::TextShowMnemonic, bar->tabText(i));
            const int left = option.icon.isNull() ? option.rect.left() + Frame : area.left();
            const int right = option.rect.right() - Frame;
            const QSize room(2 * qMin(area.center().x() - left, right - area.center().x()) + 1,
                             option.rect.height() - 2 * Frame);
            if (!bar->rect().contains(option.rect))
                add(bar, withoutMnemonics(bar->tabText(i)), QStringLiteral("tab partly outside its bar"));
            else
                check(bar, withoutMnemonics(bar->tabText(i)), text, room, option.rect);
        }
    }

    void header(const QHeaderView* h)
    {
        const QAbstractItemModel* model = h->model();
        if (!model)
            return;
        for (int section = 0; section < h->count(); ++section) {
            const int size = h->sectionSize(section);
            if (h->isSectionHidden(section) || size <= 0)
                continue;
            const QString text = model->headerData(section, h->orientation(), Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            const QVariant fontData = model->headerData(section, h->orientation(), Qt::FontRole);
            const QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : h->font();
            QStyleOptionHeader option;
            option.initFrom(h);
            option.orientation = h->orientation();
            option.section = section;
            option.text = text;
            option.rect = h->orientation() == Qt::Horizontal ? QRect(0, 0, size, h->height())
                                                             : QRect(0, 0, h->width(), size);
            const QRect label = h->style()->subElementRect(QStyle::SE_HeaderLabel, &option, h);
            // Sections scroll with their view: only the room of the section counts.
            const QSize need = QFontMetrics(font).size(0, text);
            if (text.contains(Ellipsis))
                add(h, text, QStringLiteral("elided"));
            if (need.width() > label.width() || need.height() > label.height() + LineSlack)
                add(h, text, sizeText(need, label.size()));
        }
    }

    void widget(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<const QPushButton*>(w))
            pushButton(b);
        else if (auto* c = qobject_cast<const QCheckBox*>(w))
            indicatorButton(c, QStyle::SE_CheckBoxContents);
        else if (auto* r = qobject_cast<const QRadioButton*>(w))
            indicatorButton(r, QStyle::SE_RadioButtonContents);
        else if (auto* t = qobject_cast<const QToolButton*>(w))
            toolButton(t);
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            groupBox(g);
        else if (auto* bar = qobject_cast<const QTabBar*>(w))
            tabBar(bar);
        else if (auto* h = qobject_cast<const QHeaderView*>(w))
            header(h);
    }
};

bool hasText(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return !g->title().isEmpty();
    return true;
}

} // namespace

QList<Clip> clippedTexts(QWidget* window)
{
    Checker checker;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isVisible() && w->window() == window && hasText(w))
            checker.widget(w);
    }
    return checker.clips;
}

} // namespace TextFit
