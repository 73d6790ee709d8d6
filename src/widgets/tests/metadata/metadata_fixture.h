/*
 * Gives metadata tests a fake viewer and editor, plus the registrations, component table and
 * dependencies through which a renderer reaches them. The registrations hold pointers to the
 * static create and cell functions, the component table is built from those registrations, and the
 * dependencies point at both. Registrations and table are built once and shared by every caller,
 * while each viewer, editor and file record is made new.
 */
#pragma once

#include "../../../core/tests/metadata/metadata_definitions_fixture.h"
#include "core/composition/zt_component_context.h"
#include "core/stores/i_store_user_info.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_component_table.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <gtest/gtest.h>

#include <memory>

namespace zt::metadata_test {

using namespace Qt::StringLiterals;

// A text viewer of the tests: a label of the value, and a cell face that upper-cases it.
class FakeViewer final : public ZTMetadataViewerBase
{
public:
    using ZTMetadataViewerBase::ZTMetadataViewerBase;
    // The parent passed in is not used, so the caller has to place or delete the widget; a missing
    // key becomes an empty string.
    static QWidget *create(const ZTComponentContext &, const std::optional<QString> &key,
                           const std::optional<JsonMap> &map, QWidget *)
    {
        return new FakeViewer(key.value_or(QString()), MetadataViewerParameters::fromMap(map));
    }
    // Upper case sets this face apart from the plain one: "abc" comes out as "ABC", which shows
    // that the registered cell function ran.
    static ZTMetadataCell cell(const MetadataViewerParameters &parameters,
                               const ZTMetadataCellContext &)
    {
        ZTMetadataCell face = ZTMetadataCell::plain(parameters);
        face.text = face.text.toUpper();
        return face;
    }
};

// A text editor of the tests: keeps its live text; `fail` makes getValue throw.
class FakeEditor final : public ZTMetadataEditorBase
{
public:
    FakeEditor(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
    {
        const FieldValue stored = storedValue();
        // A stored value that is not text leaves the live text empty.
        if (const QString *text = std::get_if<QString>(&stored))
            m_text = *text;
    }
    static QWidget *create(const ZTComponentContext &, const std::optional<QString> &key,
                           const std::optional<JsonMap> &map, QWidget *)
    {
        return new FakeEditor(key.value_or(QString()), MetadataEditorParameters::fromMap(map));
    }
    FieldValue getValue() const override
    {
        if (fail)
            throw std::runtime_error("unreadable");
        return m_text;
    }
    void setValue(const FieldValue &value) override
    {
        // A value of another type is ignored and the earlier text stays. Unlike `type`, this
        // reports no change.
        if (const QString *text = std::get_if<QString>(&value))
            m_text = *text;
    }
    // What a user's typing does.
    void type(const QString &text)
    {
        // Set before the report, so a listener that calls getValue reads the new text.
        m_text = text;
        reportChange();
    }
    bool fail = false;

private:
    QString m_text;
};

// The registrations of the tests: TextInput and the file type have components, the rest (the
// system dummy too) none.
inline const ZTMetadataTypeRegistrations &fakeRegistrations()
{
    // Static because the dependencies hand out its address. FileType has no cell function,
    // TextInput has one.
    static const ZTMetadataTypeRegistrations registrations({
        {.inputType = u"TextInput"_s,
         .viewer = &FakeViewer::create,
         .editor = &FakeEditor::create,
         .cell = &FakeViewer::cell},
        {.inputType = u"FileType"_s, .viewer = &FakeViewer::create, .editor = &FakeEditor::create},
    });
    return registrations;
}

inline const ZTComponentTable &fakeFactory()
{
    // The lambda runs on the first call; the registrar is needed just until its rows are passed to
    // the table.
    static const ZTComponentTable table = [] {
        ZTComponentRegistrar registrar;
        fakeRegistrations().registerComponents(registrar);
        return ZTComponentTable(registrar.rows());
    }();
    return table;
}

inline ZTMetadataRendererDependencies fakeDependencies()
{
    // Group 1 decides: the ids {1, 5} pass, {5} and an empty list do not.
    return {.isValidForUserGroups = [](const QList<qint64> &ids) { return ids.contains(1); },
            .factory = &fakeFactory(),
            .registrations = &fakeRegistrations()};
}

// A file record of the definitions, with values.
inline std::shared_ptr<CorvaneFile> fileWith(const QList<CorvaneMetadataDefinition> &connected)
{
    auto file = std::make_shared<CorvaneFile>(CorvaneFile::empty());
    file->id = 900;
    file->name = u"typen-overzicht.pdf"_s;
    file->parentId = 50;
    // With nothing connected the record keeps this empty list.
    file->metadataDefinitionIds = QList<qint64>();
    for (const CorvaneMetadataDefinition &d : connected)
        file->addMetadataDefinitionId(d);
    return file;
}

} // namespace zt::metadata_test
