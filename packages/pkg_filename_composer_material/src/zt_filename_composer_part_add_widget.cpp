/*
 * Lets the user choose an inactive part and add it to the composition. The state is m_chosen plus
 * the model's list of unselected types; refresh() rebuilds the menu, the closed drop-down's face
 * and both disabled flags from these two. It runs on the model's signal and after the choice
 * changes here, so code that sets m_chosen has to call it.
 */
#include "pkg_filename_composer_material/zt_filename_composer_part_add_widget.h"

#include "pkg_filename_composer_material/l10n/filename_composer_text.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_rounded_border_input.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

ZTFilenameComposerPartAddWidget::ZTFilenameComposerPartAddWidget(ZTFilenameComposerModel *model,
                                                                 QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *row = new QWidget;
    auto *line = tightRow(row, 10);
    line->addWidget(new ZTText(FilenameComposerText::of(this).addLeading()));
    m_dropdown = new ZTDropdown({});
    m_dropdown->setFixedHeight(kDropdownHeight);
    line->addWidget(m_dropdown);
    line->addStretch(1);
    m_add = new ZTIconButton({.onPressed = [this] { ON_Add(); },
                              .icon = ZTControlIcons::add,
                              .tooltip = [] { return PkgWidgetsText::current().add(); }});
    line->addWidget(m_add);

    m_disabled = new ZTDisabled(
        new ZTBorderContainer(PkgWidgetsText::of(this).filenameParts(), row), false, this);
    auto *column = tightColumn(this);
    column->addWidget(m_disabled);

    if (m_model) {
        // first() needs a non-empty list, hence the test. The choice is made before the refresh
        // below so that the drop-down already shows it.
        if (!m_model->unselectedPartTypes().isEmpty())
            m_chosen = m_model->unselectedPartTypes().first();
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { refresh(); });
    }
    refresh();
}

QString ZTFilenameComposerPartAddWidget::entryText(const ZTFilenameComposerPartData &part)
{
    const QString name = ZTFilenameComposerPartTypes::name(part.partType());
    return part.data().isEmpty() ? name : name % u" ("_qs % part.data() % u')';
}

bool ZTFilenameComposerPartAddWidget::isBoxDisabled() const
{
    return m_disabled->isDisabledFlag();
}

void ZTFilenameComposerPartAddWidget::refresh()
{
    const QList<ZTFilenameComposerPartType> unselected =
        m_model ? m_model->unselectedPartTypes() : QList<ZTFilenameComposerPartType>();
    QList<ZTDropdownOption> options;
    for (const ZTFilenameComposerPartType type : unselected) {
        // m_model needs no test in the loop: without a model the list is empty and the body does
        // not run.
        const QString text = entryText(m_model->getItemData(type));
        // The type is captured by value for each entry, so the callback can ignore the QVariant it
        // receives.
        options.append({.value = int(type),
                        .label = fixedText(text),
                        .onSelect = [this, type](const QVariant &) { ON_Select(type); }});
    }
    // The closed drop-down shows the bare name; the data in parentheses appears in the menu
    // entries.
    const QString face = m_chosen ? ZTFilenameComposerPartTypes::name(*m_chosen) : QString();
    m_dropdown->setOptions({.options = std::move(options),
                            .child = new ZTDropdownSelectedItem({.label = fixedText(face)}),
                            .menuWidth = kMenuWidth});
    m_add->setDisabledButton(!m_chosen);
    m_disabled->setDisabledFlag(unselected.isEmpty());
}

void ZTFilenameComposerPartAddWidget::ON_Select(ZTFilenameComposerPartType type)
{
    // This merely records the choice; the model changes in ON_Add.
    m_chosen = type;
    refresh();
}

void ZTFilenameComposerPartAddWidget::ON_Add()
{
    if (!m_model || !m_chosen)
        return;
    // Copied out because the optional is emptied before the model is called.
    const ZTFilenameComposerPartType type = *m_chosen;
    // The next choice before the model tells its listeners, this box among them.
    m_chosen.reset();
    m_model->addItem(type);
    // With A, B and C inactive and A just added, B becomes the choice. After the last one is added
    // the choice stays empty, and the refresh turns off both the button and the box.
    if (!m_model->unselectedPartTypes().isEmpty())
        m_chosen = m_model->unselectedPartTypes().first();
    // Needed besides the model's signal: a refresh during addItem ran while nothing was chosen
    // yet.
    refresh();
}

} // namespace zt
