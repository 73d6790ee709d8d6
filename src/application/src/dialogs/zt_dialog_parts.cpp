/*
 * Gives dialogs two shared pieces: an event filter that keeps footer texts in the colour the
 * footer hands down, and a search box that filters a picklist. The colour travels as a dynamic
 * property on the footer; the filter object reads it and writes it into the label palettes. The
 * search box passes each new filter function on to the picklist it was built for.
 */
#include "application/dialogs/zt_dialog_parts.h"

#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/pickers/zt_picklist.h"

#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QPointer>

namespace zt {

namespace dialog_parts {

// Watches the bar for a new colour and hands it to its texts.
class FooterTextColor final : public QObject
{
public:
    FooterTextColor(ZTDialogFooter *footer, const QList<ZTText *> &texts)
        : QObject(footer)
        , m_footer(footer)
    {
        // Texts are registered before apply() runs, so a colour already set on the footer reaches
        // them at once.
        for (ZTText *text : texts) {
            m_texts.append(text);
            // A label polished by the theme's style sheet takes its colours anew.
            text->label()->installEventFilter(this);
        }
        footer->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type test stands before the cast, because just a DynamicPropertyChange event is a
        // QDynamicPropertyChangeEvent.
        const bool recoloured = watched == m_footer &&
                                event->type() == QEvent::DynamicPropertyChange &&
                                static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() ==
                                    kInheritedTextColor;
        const bool polished = watched != m_footer &&
                              (event->type() == QEvent::Polish || event->type() == QEvent::Show);
        if (recoloured || polished)
            apply();
        // False lets the event travel on, so footer and labels still handle it themselves.
        return false;
    }

private:
    void apply()
    {
        const QVariant color = m_footer->property(kInheritedTextColor);
        // An unset property reads as an invalid QVariant; the labels then keep their own colour.
        if (!color.isValid())
            return;
        for (const QPointer<ZTText> &text : m_texts) {
            if (!text)
                continue;
            // A label that already has the colour is left alone, which spares a needless palette
            // change.
            if (text->label()->palette().color(QPalette::WindowText) == color.value<QColor>())
                continue;
            QPalette palette = text->label()->palette();
            palette.setColor(QPalette::WindowText, color.value<QColor>());
            text->label()->setPalette(palette);
        }
    }

    ZTDialogFooter *m_footer;
    // Guarded pointers, as a text may be destroyed before the footer; apply() then skips it.
    QList<QPointer<ZTText>> m_texts;
};

} // namespace dialog_parts

void followFooterTextColor(ZTDialogFooter *footer, const QList<ZTText *> &texts)
{
    // The footer becomes the QObject parent and deletes the filter with itself.
    if (footer)
        new dialog_parts::FooterTextColor(footer, texts);
}

ZTListFilterSimpleCore *pickListSearch(ZTPicklist *picklist,
                                       std::function<QString(const IDatabaseObject &)> labels,
                                       std::chrono::milliseconds delay, const Logger &logger,
                                       int width)
{
    // The logger is captured by reference and has to outlive the search box.
    auto *search = new ZTListFilterSimple<IDatabaseObject>(
        {.labelProvider = std::move(labels), .filterDelay = delay},
        [list = QPointer<ZTPicklist>(picklist), &logger](ZTListFilter<IDatabaseObject> function) {
            if (!list)
                return;
            ZTTracerMixin::finest(
                logger, QStringLiteral("filter on: ") +
                            (function ? QStringLiteral("function") : QStringLiteral("none")));
            list->setFilter(std::move(function));
        });
    search->setFixedWidth(width);
    return search;
}

} // namespace zt
