/*
 * Draws the read-only faces of combo box, multi combo box and file type values in two forms.
 * render() makes label widgets whose choice texts are looked up in the tree's locale, while the
 * static cell() fills text, tooltip and grey flag from the parameters alone. Both take their text
 * from the same MetadataOptions calls, or from valueText() for a file type. The file type viewer
 * also offers a download: render() decides whether it is offered, the event filter times a long
 * press on the label, and the timeout starts the coroutine.
 */
#include "widgets/metadata/zt_metadata_choices.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/metadata/zt_metadata_blocks_archive.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyleHints>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// The locale model outlives every viewer.
QString choiceLocaleOf(const ZTLocaleModel *model)
{
    return model ? model->locale() : QLocale().name();
}

// One form label of a shown value, greyed when shown disabled or kept; its text is read in the
// tree's locale whenever it renders.
ZTLabel *choiceLabel(const ZTLocaleModel *locale, std::function<QString(const QString &)> text,
                     bool greyed)
{
    // Only the text follows the locale. The grey state is fixed when the label is made, so
    // changing it takes a new label.
    return new ZTLabel([locale, text = std::move(text)] { return text(choiceLocaleOf(locale)); },
                       ViewType::form, {.disabled = greyed});
}

ZTMetadataCell choiceFace(const MetadataViewerParameters &parameters, QString text, bool kept)
{
    ZTMetadataCell face;
    face.text = std::move(text);
    // Copied from face.text, because the parameter has just been moved from.
    face.tooltip = face.text;
    face.greyed = metadataShownDisabled(parameters) || kept;
    return face;
}

JsonBlob settingsOf(const MetadataViewerParameters &parameters)
{
    return parameters.metadataDefinition().settings;
}

} // namespace

// Combo box.

ZTMetadataViewerComboBox::ZTMetadataViewerComboBox(QString key, MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    // Built from this constructor, since a virtual call made in the base constructor would not
    // reach this class's render().
    rebuild();
}

QWidget *ZTMetadataViewerComboBox::create(const ZTComponentContext &context,
                                          const std::optional<QString> &key,
                                          const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return createMetadataViewer<ZTMetadataViewerComboBox>(context, key, parameters, parent);
}

QWidget *ZTMetadataViewerComboBox::render()
{
    // Greyed by what is stored, the same in every language.
    const bool kept =
        MetadataOptions::comboViewerLabel(metadataDefinition().settings, value(), QString()).kept;
    // The text function reads settings and value anew at each call, while the grey state stays as
    // found above. It captures the viewer, which must therefore live as long as the label.
    return choiceLabel(
        parameters().context().locale,
        [this](const QString &locale) {
            return MetadataOptions::comboViewerLabel(metadataDefinition().settings, value(), locale)
                .text;
        },
        shownDisabled() || kept);
}

ZTMetadataCell ZTMetadataViewerComboBox::cell(const MetadataViewerParameters &parameters,
                                              const ZTMetadataCellContext &)
{
    // A cell is plain data and does not follow the tree's locale model; its text is made once, in
    // the application's default locale.
    const MetadataOptionLabel label = MetadataOptions::comboViewerLabel(
        settingsOf(parameters), metadataFieldValue(parameters), QLocale().name());
    return choiceFace(parameters, label.text, label.kept);
}

// Multi combo box.

ZTMetadataViewerMultiComboBox::ZTMetadataViewerMultiComboBox(QString key,
                                                             MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    rebuild();
}

QWidget *ZTMetadataViewerMultiComboBox::create(const ZTComponentContext &context,
                                               const std::optional<QString> &key,
                                               const std::optional<JsonMap> &parameters,
                                               QWidget *parent)
{
    return createMetadataViewer<ZTMetadataViewerMultiComboBox>(context, key, parameters, parent);
}

QWidget *ZTMetadataViewerMultiComboBox::render()
{
    // This list serves the counting and the greying; the texts are fetched again later, in the
    // locale the label asks for.
    const QList<MetadataOptionLabel> labels =
        MetadataOptions::multiViewerLabels(metadataDefinition().settings, value(), QString());
    const auto keptCount = std::count_if(labels.cbegin(), labels.cend(),
                                         [](const MetadataOptionLabel &l) { return l.kept; });
    // Gives the text of one value in the mixed row. The list is made again at each call and may
    // have become shorter since the row was built, so an index past its end yields an empty text.
    // The comma goes by the position at building: A, B and C show as "A,", "B," and "C".
    const auto textAt = [this](qsizetype index, bool last) {
        return [this, index, last](const QString &locale) {
            const QList<MetadataOptionLabel> shown =
                MetadataOptions::multiViewerLabels(metadataDefinition().settings, value(), locale);
            if (index >= shown.size())
                return QString();
            return last ? shown[index].text : shown[index].text + u',';
        };
    };
    // One label is enough while all values share a state: 0 of 3 kept or 3 of 3, but not 1 of 3.
    // An empty list counts 0 and is handled here too, so the row below has at least two labels.
    if (keptCount == 0 || keptCount == labels.size()) {
        return choiceLabel(
            parameters().context().locale,
            [this](const QString &locale) {
                return MetadataOptions::joined(MetadataOptions::multiViewerLabels(
                    metadataDefinition().settings, value(), locale));
            },
            shownDisabled() || keptCount > 0);
    }
    // Some kept, some not: one label per value, so that only the kept ones are greyed.
    auto *row = new QWidget;
    // The label texts end at their comma without a space; the spacing of 4 sets the values apart.
    auto *layout = tightRow(row, 4);
    for (qsizetype i = 0; i < labels.size(); ++i)
        layout->addWidget(choiceLabel(parameters().context().locale,
                                      textAt(i, i + 1 == labels.size()),
                                      shownDisabled() || labels[i].kept));
    // Takes up the spare width, so that the labels stay together at the start of the row.
    layout->addStretch(1);
    return row;
}

ZTMetadataCell ZTMetadataViewerMultiComboBox::cell(const MetadataViewerParameters &parameters,
                                                   const ZTMetadataCellContext &)
{
    const QList<MetadataOptionLabel> labels = MetadataOptions::multiViewerLabels(
        settingsOf(parameters), metadataFieldValue(parameters), QLocale().name());
    // A cell has one grey flag for its whole text, so a mix of kept and other values is not greyed
    // as kept here, whereas render() greys them one by one. The empty test is needed because
    // all_of holds for an empty list.
    const bool allKept =
        !labels.isEmpty() && std::all_of(labels.cbegin(), labels.cend(),
                                         [](const MetadataOptionLabel &l) { return l.kept; });
    return choiceFace(parameters, MetadataOptions::joined(labels), allKept);
}

// File type.

ZTMetadataViewerFileType::ZTMetadataViewerFileType(QString key, MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
{
    // Single shot, so that one hold starts one download; the length of the hold is the platform's
    // own press-and-hold interval.
    m_press.setSingleShot(true);
    m_press.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    // The returned task is dropped on purpose of the slot's form: a QCoro task starts at once and
    // runs on without its handle.
    connect(&m_press, &QTimer::timeout, this, [this] { ON_DownloadBlocksArchive(); });
    rebuild();
}

QWidget *ZTMetadataViewerFileType::create(const ZTComponentContext &context,
                                          const std::optional<QString> &key,
                                          const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return createMetadataViewer<ZTMetadataViewerFileType>(context, key, parameters, parent);
}

QString ZTMetadataViewerFileType::valueText(const MetadataViewerParameters &parameters)
{
    const CorvaneMetadataDefinition definition = parameters.metadataDefinition();
    const std::shared_ptr<ZTRecordEditSession> session = parameters.session();
    // When there is a session it is asked instead of the record, for both field names used below.
    const auto held = [&](const QString &name) {
        return session ? session->value(name) : parameters.entity()->getField(name);
    };
    FieldValue value = held(definition.name);
    // The definition's own field comes first, then "fileType", then the default from the settings.
    // With a definition named "format" that holds nothing and a "fileType" of "dwg", the result is
    // "dwg" and the default is not read.
    if (isNone(value))
        value = held(u"fileType"_s);
    if (isNone(value))
        value = fieldValueFromJson(definition.settings.getField(u"defaultValue"));
    const QString text = MetadataOptions::textOf(value);
    // An empty text is replaced here, so callers get "--" and not an empty string.
    return text.isEmpty() ? u"--"_s : text;
}

QWidget *ZTMetadataViewerFileType::render()
{
    // The offer follows the busy model.
    const ZTUserInfoModel *user = parameters().context().userInfo;
    ZTBusyModel *busy = parameters().context().busy;
    // render() runs again at each rebuild, so the previous connection has to go first. Otherwise
    // every rebuild would add one more, and a single busy change would rebuild several times.
    QObject::disconnect(m_busyChanges);
    if (busy)
        m_busyChanges = connect(busy, &ZTChangeNotifier::changed, this, [this] { rebuild(); });
    const QString shown = valueText(parameters());
    // Absent models count as false: without a user there is no administrator and no impersonation,
    // and without a busy model nothing is busy. The answer is kept in m_offered for the moment the
    // hold completes.
    m_offered = ZTMetadataBlocksArchive::isOffered(shown, user && user->isAdministrator(),
                                                   user && user->impersonateFor() != nullptr,
                                                   busy && !busy->isNotBusy());
    const CorvaneMetadataDefinition definition = metadataDefinition();
    // The text is captured as it was when the offer was decided, so label and m_offered speak of
    // the same value until the next rebuild. The tooltip is translated when asked for, in the
    // tree's locale.
    auto *label = new ZTLabel([shown] { return shown; }, viewtype(),
                              {.tooltip =
                                   [this, help = definition.help] {
                                       return translationFromJsonString(
                                           help, choiceLocaleOf(parameters().context().locale));
                                   },
                               .disabled = disabled(),
                               .hidden = hidden()});
    // The filter is what starts the hold timer, so it is installed only on a label with an offer.
    if (m_offered) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    return label;
}

bool ZTMetadataViewerFileType::eventFilter(QObject *watched, QEvent *event)
{
    // A left press starts the hold; releasing a button or leaving the label stops it, so a short
    // click downloads nothing. The event still goes to the base class, whose answer decides
    // whether it is consumed.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        m_press.start();
    else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave)
        m_press.stop();
    return ZTMetadataRenderedViewer::eventFilter(watched, event);
}

QCoro::Task<> ZTMetadataViewerFileType::ON_DownloadBlocksArchive()
{
    logger().log(Level::FINEST, u"ON_DownloadBlocksArchive"_s);
    // The timer belongs to the viewer and can run on through a rebuild. If the busy model changed
    // during the hold, render() may have withdrawn the offer, so it is checked again here.
    if (!m_offered)
        co_return;
    ZTUserInfoModel *user = parameters().context().userInfo;
    const std::shared_ptr<const IDatabaseObject> record = entity();
    // The server call is made only when both a user and a server are there, and only then is
    // client() dereferenced; otherwise toArchive is null.
    ZTMetadataBlocksArchive::Services services{
        .toArchive = user && parameters().context().server
                         ? ZTMetadataBlocksArchive::serverCall(*parameters().context().client())
                         : nullptr,
        .files = parameters().context().fileIo,
        .bus = parameters().context().bus,
        .busy = parameters().context().busy};
    // A record without a parent or an id of its own passes 0 in that place.
    ZTMetadataBlocksArchive::File file{.customerId = record->customerId,
                                       .parentId = record->parentId.value_or(0),
                                       .id = record->id.value_or(0),
                                       .name = record->name};
    // Services and file details are gathered beforehand and moved in, and no member of the viewer
    // is used after this wait.
    co_await ZTMetadataBlocksArchive::download(std::move(services), std::move(file));
}

ZTMetadataCell ZTMetadataViewerFileType::cell(const MetadataViewerParameters &parameters,
                                              const ZTMetadataCellContext &)
{
    ZTMetadataCell face;
    face.text = valueText(parameters);
    // The tooltip is the definition's help text, not the value as in the other two cells,
    // translated for the application's default locale.
    face.tooltip =
        translationFromJsonString(parameters.metadataDefinition().help, QLocale().name());
    // Greyed by the disabled parameter alone; a file type has no kept state here.
    face.greyed = parameters.disabled();
    return face;
}

} // namespace zt
