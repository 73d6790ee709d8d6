#include "widgets/pickers/zt_help_dropdown.h"

#include "zt_picker_row.h"

#include "core/help/zt_help_documents.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/l10n/widgets_text.h"

#include <QPointer>

namespace zt {

ZTHelpDropdown::ZTHelpDropdown(const ZTComponentContext &context, ZTHelpDropdownParams params,
                               QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    m_dropdown = addPickerDropdown(this);
    refresh();
    attach(context);
}

ZTHelpDropdown::~ZTHelpDropdown() = default;

void ZTHelpDropdown::setParams(ZTHelpDropdownParams params)
{
    const bool reload =
        params.rootFolder != m_params.rootFolder || params.disabled != m_params.disabled;
    m_params = std::move(params);
    if (reload && m_documents)
        m_documents->load(m_params.rootFolder);
    refresh();
}

void ZTHelpDropdown::attach(const ZTComponentContext &context)
{
    std::shared_ptr<ZTHelpStoreSource> source = ZTHelpStoreSource::of(context);
    if (!source)
        return;
    m_documents = new ZTHelpDocuments(std::move(source), ZTHelpOpenServices::of(context), this);
    connect(m_documents, &ZTHelpDocuments::documentsChanged, this, &ZTHelpDropdown::refresh);
    m_documents->load(m_params.rootFolder);
}

void ZTHelpDropdown::refresh()
{
    ZTDropdown::Options options{
        .mode = ZTDropdownMode::icon,
        .icon = ZTAppIcons::help,
        .tooltip = [] { return WidgetsText::current().helpDropdownTooltip(); },
        .disabled = m_params.disabled,
    };
    if (m_documents) {
        QPointer<ZTHelpDocuments> documents(m_documents);
        for (const ZTHelpDocument &document : m_documents->documents()) {
            options.options.append(ZTDropdownOption{
                .value = document.id,
                .label = fixedText(document.label),
                .onSelect =
                    [documents, id = document.id, prefix = m_params.tagPrefix](const QVariant &) {
                        if (documents)
                            detach(documents->open(id, prefix), "opening a help document");
                    },
                .icon = ZTAppIcons::help,
            });
        }
    }
    m_dropdown->setOptions(std::move(options));
    Q_EMIT rebuilt();
}

} // namespace zt
