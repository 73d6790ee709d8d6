#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_server_utils/field_value.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zt {

// When a row's editor is made anew. Every row is made anew over a new definition when the
// settings change; a value change remakes the viewers and the editors that are not kept, and
// hands each kept editor the value.
enum class ZTTestRecreate {
    keep,          // made anew only by a settings change
    onValueChange, // also by every change of the value
    everyBuild,    // also by every change of its model
};

enum class ZTTestRowKind { editor, viewer, text };
enum class ZTTestDividers { both, bottomOnly };

// One row of a metadata page: a form row with its label and the component beside it, built
// over a fresh dummy record and test definition each time it is made.
struct ZTTestRowSpec
{
    QString label = {};
    ZTTestDividers dividers = ZTTestDividers::bottomOnly;
    ZTTestRowKind kind = ZTTestRowKind::editor;
    // The test definition's "active"; a row of the disabled half is inactive.
    bool active = true;
    // The viewer's "viewtype" (a view type's name); empty: none, the form view.
    QString viewType = {};
    // The text-input components' "mode"; empty: none.
    QString mode = {};
    // The dummy record's field and the test definition's name.
    QString fieldName = QStringLiteral("test");
    QString definitionName = QStringLiteral("test");
    // The editor's changes reach the page.
    bool reports = false;
    ZTTestRecreate recreate = ZTTestRecreate::keep;
    // Which of the page's models the row shows (0: the form's).
    int model = 0;
    // Free height above the row (between groups of rows).
    int gapAbove = 0;
    // The editor gets the type-ahead suggestions over the customer's definition names.
    bool suggestions = false;
    // The dummy record carries every definition id of the store, read at each build.
    bool definitionIds = false;
    // The plain text of a text row.
    QString text = {};
};

// What a page's first state needs from outside.
struct ZTTestPageInputs
{
    // The signed-in user's authentication name (the e-mail page's default).
    QString userName = {};
    // The text area's placeholder text, drawn anew at each opening.
    QString placeholderText = {};
};

// One metadata page: its input type and logger, its first state, its two rules and its rows.
struct ZTTestMetadataPageSpec
{
    QString entry = {};
    QString inputType = {};
    QString logger = {};
    // The viewer's input type where it is not the page's own.
    QString viewerInputType = {};
    std::function<JsonObjectV2(const ZTTestPageInputs &)> initialSettings = {};
    std::function<FieldValue(const JsonObjectV2 &settings, const ZTTestPageInputs &)> initialValue =
        {};
    // The value after a form change, from the new settings and the value held; none: the form
    // leaves the value alone.
    std::function<FieldValue(const JsonObjectV2 &settings, const FieldValue &held)> formValue = {};
    // The value an editor's report becomes; none: the report unchanged.
    std::function<FieldValue(const FieldValue &reported)> editorValue = {};
    // The form's row model is the page's narrowed by the box's two inner margins.
    bool narrowForm = true;
    // Models beside the form's; variant models take the form's settings and value at each
    // form change, in variantOrder.
    int variants = 0;
    QList<int> variantOrder = {};
    QList<ZTTestRowSpec> rows = {};
    // A plain brand list under the form follows the form's model.
    bool brandList = false;
    // The first state reads the placeholder text (ZTTestPageInputs), made for such a page only.
    bool placeholder = false;
};

namespace ZTTestMetadataPageSpecs {

inline constexpr int kFormMarginTotal = 40;
inline constexpr int kGroupGap = 60;
inline const QString kEmailDomain = QStringLiteral("workbench.example");

// The 26 metadata pages in the page list's order.
const QList<ZTTestMetadataPageSpec> &all();
// The page of an entry; none for an entry that is no metadata page.
const ZTTestMetadataPageSpec *find(const QString &entry);

// The readers of the settings the rules use, each answering a default rather than failing.
QList<qint64> integersOf(const JsonObjectV2 &settings, QStringView key);
QStringList textsOf(const JsonObjectV2 &settings, QStringView key);
// A whole or real number unchanged; anything else 0.0.
FieldValue numberOrZero(const FieldValue &value);

} // namespace ZTTestMetadataPageSpecs

} // namespace zt
