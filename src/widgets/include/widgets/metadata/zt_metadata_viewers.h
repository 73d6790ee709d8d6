#pragma once

#include "core/composition/zt_component_context.h"
#include "widgets/metadata/metadata_type_registrations.h"

#include <QPointer>

class QVBoxLayout;

namespace zt {

class UsersStore;
class ZTLabel;

// A viewer that shows one widget made from its parameters: made when the viewer is made and
// again when the session's value of its field changes. Making it never throws.
class ZTMetadataRenderedViewer : public ZTMetadataViewerBase
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataViewer")
    // Every viewer has a rendering for every view type.
    static bool hasComponentForViewType(ViewType) { return true; }
    QWidget *content() const { return m_content; }

protected:
    ZTMetadataRenderedViewer(QString key, MetadataViewerParameters parameters);
    // Made by the final class's constructor and on every change of the field.
    void rebuild();
    virtual QWidget *render() = 0;
    // The value label: its text (and tooltip) read whenever it renders, greyed and hidden by the
    // parameters, in the viewer's view type.
    ZTLabel *valueLabel(ZTTextProvider text, ZTTextProvider tooltip = {},
                        std::optional<ZTTextStyle> style = std::nullopt) const;

private:
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
};

// A viewer made by tag from a parameter map and the context, under the parent when one is given.
template <class Viewer>
QWidget *createMetadataViewer(const ZTComponentContext &context, const std::optional<QString> &key,
                              const std::optional<JsonMap> &parameters, QWidget *parent)
{
    MetadataViewerParameters given = MetadataViewerParameters::fromMap(parameters);
    given.setContext(context);
    auto *viewer = new Viewer(key.value_or(QString()), std::move(given));
    if (parent)
        viewer->setParent(parent);
    return viewer;
}

// What every viewer class declares: made from a key and parameters, by tag, and its list face.
#define ZT_METADATA_VIEWER_MEMBERS(Name)                                                           \
    Name(QString key, MetadataViewerParameters parameters);                                        \
    static QWidget *create(const ZTComponentContext &context, const std::optional<QString> &key,   \
                           const std::optional<JsonMap> &parameters, QWidget *parent)              \
    {                                                                                              \
        return createMetadataViewer<Name>(context, key, parameters, parent);                       \
    }                                                                                              \
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,                         \
                               const ZTMetadataCellContext &context);

// Declares a rendered viewer with its `create` and cell face; zt_metadata_text_fields.h
// declares its viewers with it too.
#define ZT_METADATA_VIEWER(Name)                                                                   \
    class Name final : public ZTMetadataRenderedViewer                                             \
    {                                                                                              \
    public:                                                                                        \
        ZT_METADATA_VIEWER_MEMBERS(Name)                                                           \
                                                                                                   \
    protected:                                                                                     \
        QWidget *render() override;                                                                \
    };

// "--" when empty; the view type decides the layout (a label, or in list, order-line, table and
// grid views a store-data link or user link viewer for such a value); "//" for "password".
ZT_METADATA_VIEWER(ZTMetadataViewerTextInput)
// The text without PDF text-flow annotations.
ZT_METADATA_VIEWER(ZTMetadataViewerTextArea)
// The address in the dark text colour while it is valid, in red otherwise.
ZT_METADATA_VIEWER(ZTMetadataViewerEMailInput)
ZT_METADATA_VIEWER(ZTMetadataViewerIntegerInput)
ZT_METADATA_VIEWER(ZTMetadataViewerFloatInput)
// In the currency form of the locale model around it, read when the label renders.
ZT_METADATA_VIEWER(ZTMetadataViewerCurrencyInput)
// With the format as tooltip.
ZT_METADATA_VIEWER(ZTMetadataViewerDateInput)
ZT_METADATA_VIEWER(ZTMetadataViewerDateTimeInput)
// A check mark: in a 42-high cell inset 20 in the list, shop, order-line, table and grid views,
// bare in form and tile; never hidden.
ZT_METADATA_VIEWER(ZTMetadataViewerCheckBox)
ZT_METADATA_VIEWER(ZTMetadataViewerLockedByApprovalCheckBox)
// The bare check mark in every view; ticked for a whole number above 0.
ZT_METADATA_VIEWER(ZTMetadataViewerIntegerCheckBox)
// The bilingual value through a locale label; never hidden.
ZT_METADATA_VIEWER(ZTMetadataViewerLocaleTextInput)
ZT_METADATA_VIEWER(ZTMetadataViewerLocaleTextAreaInput)
// Any value as plain text, "--" when empty.
ZT_METADATA_VIEWER(ZTMetadataViewerDummy)

// The name of the user a field's text links ("#user:<id>;" or a bare id), from the users
// store's cache only: it never fetches. Until the user is found it shows "--", never greyed.
// The first look-up runs as a queued task once the viewer is placed; a new field text is
// looked up at once.
class ZTMetadataViewerUserLink final : public ZTMetadataRenderedViewer
{
public:
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerUserLink)
    // The field's text, else "--"; then the user's name once found.
    const QString &shownValue() const { return m_value; }
    // The cached user's name a text links; none when it links none or the user is not cached.
    static std::optional<QString> cachedName(const QString &text, const UsersStore *users);

protected:
    QWidget *render() override;
    bool event(QEvent *event) override;

private:
    QString fieldText() const;
    void resolve();

    QString m_value;
    QString m_fieldText;
    bool m_scheduled = false;
};

} // namespace zt
