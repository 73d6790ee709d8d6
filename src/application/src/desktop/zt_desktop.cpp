#include "application/desktop/zt_desktop.h"

#include <QVBoxLayout>

namespace zt {

ZTDesktop::ZTDesktop(QWidget *parent, FooterDecoration footerDecoration)
    : QWidget(parent)
    , m_footerDecoration(std::move(footerDecoration))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

ZTDesktop::~ZTDesktop() = default;

ZTDesktop::FooterDecoration ZTDesktop::primaryTopBorder()
{
    return {};
}

QString ZTDesktop::listName(Area)
{
    return {};
}

QString ZTDesktop::sectionName(const ZTUserInfoModel *)
{
    return QStringLiteral("public");
}

JsonMap ZTDesktop::section(const JsonMap &, const QString &)
{
    return {};
}

QStringList ZTDesktop::tagsOf(const JsonMap &, Area)
{
    return {};
}

std::optional<QString> ZTDesktop::customerNameFor(const ZTUserInfoModel *, const QString &)
{
    return std::nullopt;
}

void ZTDesktop::rebuild() {}

QWidget *ZTDesktop::area(Area) const
{
    return nullptr;
}

QList<QWidget *> ZTDesktop::components(Area) const
{
    return {};
}

const QStringList &ZTDesktop::tags(Area a) const
{
    return m_areas[static_cast<int>(a)].tags;
}

QList<QWidget *> ZTDesktop::footerDividers() const
{
    return {};
}

bool ZTDesktop::event(QEvent *event)
{
    return QWidget::event(event);
}

} // namespace zt

namespace zt {
void ZTDesktop::paintEvent(QPaintEvent *) {}
} // namespace zt
