#include "pkg_penrova_widgets/properties/penrova_property_dialogs.h"
#include "pkg_penrova_widgets/properties/penrova_property_editors.h"

#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/input/zt_number_picker.h"

#include <QHBoxLayout>

namespace zt::penrova {

namespace {

ZTNumberKind pickerKindOf(NumberMemberKind kind)
{
    return kind == NumberMemberKind::whole ? ZTNumberKind::whole : ZTNumberKind::real;
}

} // namespace

PenrovaNumberProperty::PenrovaNumberProperty(const NumberMember &member,
                                             PenrovaPropertyServices services, QWidget *parent)
    : PenrovaPropertyEditor(std::move(services), parent)
    , m_member(member)
{
    setObjectName(QStringLiteral("penrova-number-property"));
    m_label = addLabel();
    m_picker = new ZTNumberPicker({.kind = pickerKindOf(m_member.kind)}, this);
    row()->addWidget(m_picker, 0, Qt::AlignRight | Qt::AlignVCenter);
    retranslate();
}

void PenrovaNumberProperty::refresh(const ElementProperties &properties)
{
    const double shown = m_member.shown(properties);
    const NumberBounds bounds = m_member.bounds(properties);
    // A drag step changes one value: the picker is given new options only when its own differ.
    if (m_shownOnce && shown == m_shown && bounds == m_bounds)
        return;
    m_shownOnce = true;
    m_shown = shown;
    m_bounds = bounds;
    m_picker->setOptions({
        .kind = pickerKindOf(m_member.kind),
        .value = shown,
        .minimum = bounds.minimum,
        .maximum = bounds.maximum,
        .onChanged =
            [this](double value) {
                // A refused step reports the shown value: applied while it lies in the range
                // (998.96 shows 999.0 and a refused click stores 999.0); a stored value outside
                // the range stays until the user gives another.
                ElementModel *target = element();
                if (!target)
                    return;
                const NumberBounds range = m_member.bounds(target->properties());
                if (value >= range.minimum && value <= range.maximum)
                    m_member.apply(*target, value);
            },
        .step = m_member.step,
        .repeatStep = m_member.repeatStep,
        .decimals = m_member.decimals,
        .sampleText = QStringLiteral("-999.9"),
        .valueWidth = 44,
        .iconPadding = 3,
        .onValueTap = [this] { detach(openDialog(), "layout number dialog"); },
    });
}

QCoro::Task<> PenrovaNumberProperty::openDialog()
{
    ElementModel *bound = element();
    if (!bound)
        co_return;
    const QString id = bound->id();
    const ElementProperties &properties = bound->properties();
    const NumberBounds bounds = m_member.bounds(properties);
    QPointer<PenrovaNumberProperty> self(this);
    const std::optional<double> answer =
        co_await PenrovaNumberDialog::ask(this, {.title = m_member.titleText(texts()),
                                                 .kind = m_member.kind,
                                                 .minimum = bounds.minimum,
                                                 .maximum = bounds.maximum,
                                                 .text = m_member.initialText(properties),
                                                 .cancelLabel = texts().cancel(),
                                                 .closeDelay = services().dialogCloseDelay});
    // Cancel and a window that went change nothing; the answer goes to the element of the id
    // in the document shown now.
    if (!self || !answer)
        co_return;
    if (ElementModel *target = self->elementOf(id))
        self->m_member.apply(*target, *answer);
}

void PenrovaNumberProperty::retranslate()
{
    m_label->setText(m_member.labelText(texts()));
}

} // namespace zt::penrova
