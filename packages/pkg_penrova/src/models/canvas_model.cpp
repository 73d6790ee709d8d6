/*
 * Holds the state of one canvas: its element tree, selection, view values and the flags of a
 * running gesture. Setters store a value and go through notify(), which runs the before-render
 * script ahead of the listeners. fromMap() first reads a whole document into nodes and only then
 * swaps it in as a new generation, with build() creating the models; toMap() writes the tree back
 * with the colours and fonts it uses. Edits are reported by signal, at once or collected while a
 * hold is active.
 */
#include "pkg_penrova/models/canvas_model.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/events/canvas_with_snap_changed_event.h"
#include "pkg_penrova/providers/penrova_scripting_provider.h"
#include "vo/penrova_json.h"

#include <QSet>

namespace zt::penrova {

namespace {

const QString kDocPenrova = QStringLiteral("penrova");
const QString kDocType = QStringLiteral("type");
const QString kDocId = QStringLiteral("id");
const QString kDocChildren = QStringLiteral("children");
const QString kDocUsedColors = QStringLiteral("usedColors");
const QString kDocUsedFonts = QStringLiteral("usedFonts");
const QString kDocFillColors = QStringLiteral("fillColors");
const QString kDocStrokeColor = QStringLiteral("strokeColor");
const QString kDocScale = QStringLiteral("scale");
const QString kDocOffset = QStringLiteral("offset");
const QString kDocEnabled = QStringLiteral("enabled");
const QString kDocSkipLayout = QStringLiteral("skipLayout");
const QString kDocWithSnap = QStringLiteral("withSnap");

JsonValue real6(double v)
{
    return round6(v);
}

// The document before the canvas has a root: its own fixed form.
JsonMapPtr fixedDocument()
{
    const JsonListPtr grey = makeJsonList();
    grey->emplace_back(QStringLiteral("#FF9E9E9E"));
    return makeJsonMap(JsonMap{
        {kDocType, kDocPenrova},
        {QStringLiteral("id"), kDocPenrova},
        {QStringLiteral("name"), QString()},
        {QStringLiteral("angle"), 0.0},
        {kDocFillColors, JsonValue(grey)},
        {kDocOffset,
         JsonValue(makeJsonMap(JsonMap{{QStringLiteral("dx"), 0.0}, {QStringLiteral("dy"), 0.0}}))},
        {QStringLiteral("size"),
         JsonValue(makeJsonMap(
             JsonMap{{QStringLiteral("width"), 999.0}, {QStringLiteral("height"), 999.0}}))},
        {QStringLiteral("spacing"), 5.0},
        {QStringLiteral("withAspectRatio"), false},
        {QStringLiteral("withMove"), true},
        {QStringLiteral("withRotate"), true},
        {QStringLiteral("withSelect"), true},
        {QStringLiteral("withSize"), true},
        {kDocChildren, JsonValue(makeJsonList())},
    });
}

// A set of texts in first-seen order.
struct TextSet
{
    // The list keeps the order and the set makes the duplicate test fast; both must be changed
    // together.
    QStringList list;
    QSet<QString> seen;
    void add(const QString &t)
    {
        if (!seen.contains(t)) {
            seen.insert(t);
            list.append(t);
        }
    }
    void addAll(const JsonValue &value)
    {
        // A value that is not a list adds nothing, and entries that are not texts are skipped.
        if (const JsonList *items = value.listIf()) {
            for (const JsonValue &item : *items) {
                if (const QString *t = item.stringIf())
                    add(*t);
            }
        }
    }
};

// The colour and font texts of a written map and its children, as written. One pass over
// the entries: a map of more than a dozen keys would build its key index at the first find.
void collectUsed(const JsonMap &map, TextSet &colors, TextSet &fonts)
{
    // Colours come from three keys, so their values are remembered first and added in a fixed
    // order. If strokeColor "A" stands before usedColors ["B"] in the map, the result is still B,
    // A.
    const JsonValue *usedColors = nullptr;
    const JsonValue *fillColors = nullptr;
    const QString *strokeColor = nullptr;
    const JsonList *children = nullptr;
    for (const auto &[key, value] : map) {
        if (key == kDocUsedColors)
            usedColors = &value;
        else if (key == kDocFillColors)
            fillColors = &value;
        else if (key == kDocStrokeColor)
            strokeColor = value.stringIf();
        else if (key == kDocUsedFonts)
            fonts.addAll(value);
        else if (key == kDocChildren)
            children = value.listIf();
    }
    if (usedColors)
        colors.addAll(*usedColors);
    if (fillColors)
        colors.addAll(*fillColors);
    if (strokeColor)
        colors.add(*strokeColor);
    if (children) {
        for (const JsonValue &child : *children) {
            if (const JsonMap *m = child.mapIf())
                collectUsed(*m, colors, fonts);
        }
    }
}

// A value of an element object by a scan of its entries (the kind and id come first).
const JsonValue *entry(const JsonMap &map, const QString &key)
{
    for (const auto &[k, v] : map) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

// Being noreturn, it lets callers use a value straight after the check that would have failed.
[[noreturn]] void documentError(const QString &key, const QString &message)
{
    throw LayoutReadError(key, kDocPenrova, message);
}

double documentReal(const JsonValue &v, const QString &key)
{
    // A value of another type is refused, not converted.
    if (!v.isDouble())
        documentError(key, QStringLiteral("a real expected, %1 found").arg(v.typeName()));
    return v.toDouble();
}

// Absent and null both give nullopt, for which fromMap() keeps the current flag; any other
// non-boolean fails the read.
std::optional<bool> documentFlag(const JsonMap &map, const QString &key)
{
    const JsonValue *v = map.find(key);
    if (!v || v->isNull())
        return std::nullopt;
    if (!v->isBool())
        documentError(key, QStringLiteral("a boolean expected, %1 found").arg(v->typeName()));
    return v->toBool();
}

// An element object's kind when it has one that is built; none for none, penrova, an absent
// or an unknown "type", which are skipped.
std::optional<ElementType> builtKind(const JsonMap &map)
{
    const JsonValue *v = entry(map, kDocType);
    const QString *name = v ? v->stringIf() : nullptr;
    if (!name)
        return std::nullopt;
    const std::optional<ElementType> kind = enumFromName<ElementType>(*name);
    if (!kind || *kind == ElementType::none || *kind == ElementType::penrova)
        return std::nullopt;
    return kind;
}

} // namespace

CanvasModel::CanvasModel(PenrovaEditorContext context, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_context(std::move(context))
{
    // scheduleAfterRender() calls the hook without a test, so it must never be null;
    // setFrameHook() keeps the same rule by replacing null with the default.
    if (!m_context.frameHook)
        m_context.frameHook = std::make_shared<MicrotaskFrameHook>();
}

CanvasModel::~CanvasModel() = default;

void CanvasModel::setFrameHook(std::shared_ptr<IPenrovaFrameHook> hook)
{
    m_context.frameHook = hook ? std::move(hook) : std::make_shared<MicrotaskFrameHook>();
}

void CanvasModel::setScale(double value)
{
    // An unchanged value ends here, so a listener that sets the same value again does not start
    // another round.
    if (m_scale == value)
        return;
    m_scale = value;
    notify();
}

void CanvasModel::setOffset(QPointF value)
{
    // Compared by component because the == of QPointF is approximate and could drop a very small
    // move.
    if (m_offset.x() == value.x() && m_offset.y() == value.y())
        return;
    m_offset = value;
    notify();
}

void CanvasModel::setEnabled(bool value)
{
    // std::exchange stores the new value and returns the old one, so listeners run only on a real
    // change and already see it.
    if (std::exchange(m_enabled, value) != value)
        notify();
}

void CanvasModel::setSizing(bool value)
{
    if (std::exchange(m_sizing, value) != value)
        notify();
}

void CanvasModel::setMoving(bool value)
{
    if (std::exchange(m_moving, value) != value)
        notify();
}

void CanvasModel::setRotating(bool value)
{
    if (std::exchange(m_rotating, value) != value)
        notify();
}

void CanvasModel::setCursor(Qt::CursorShape value)
{
    if (std::exchange(m_cursor, value) != value)
        notify();
}

void CanvasModel::setLayoutSize(QSizeF value)
{
    if (m_layoutSize.width() == value.width() && m_layoutSize.height() == value.height())
        return;
    m_layoutSize = value;
    notify();
}

void CanvasModel::setSkipLayout()
{
    // The flag can only be cleared here; fromMap() may set it again.
    if (std::exchange(m_skipLayout, false))
        notify();
}

void CanvasModel::setWithSnap(bool value)
{
    if (m_withSnap == value)
        return;
    // Stored before the event is fired, so a handler that reads the canvas finds the new value.
    m_withSnap = value;
    if (m_context.bus)
        m_context.bus->fire(CanvasWithSnapChangedEvent{value});
    notify();
}

void CanvasModel::setAvailableFonts(const QStringList &fonts)
{
    m_availableFonts = fonts;
    m_availableFonts.removeDuplicates();
    notify();
}

void CanvasModel::setSelected(const QList<ElementModel *> &selection)
{
    // Null entries, models that are no longer current and duplicates are left out. The order is
    // kept, and it matters: the page flow takes the first selected element as the dragged one.
    m_selection.clear();
    for (ElementModel *model : selection) {
        if (model && model->isCurrent() && !m_selection.contains(model))
            m_selection.append(model);
    }
    notify();
}

QList<ElementModel *> CanvasModel::pages() const
{
    const ElementModel *r = root();
    return r ? r->children() : QList<ElementModel *>();
}

bool CanvasModel::isEditing() const
{
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [](const ElementModel *m) { return m->editing(); });
}

void CanvasModel::runBeforeRender()
{
    // The local copy keeps the provider alive for the whole call, even if the script changes the
    // context.
    const std::shared_ptr<PenrovaScriptingProvider> scripting = m_context.scriptingProvider;
    if (!scripting || m_runningScript)
        return;
    // Changes made by the script come back through notify(), which sees this flag and tells the
    // listeners without running the script again.
    m_runningScript = true;
    try {
        scripting->onBeforeRender(*this);
    } catch (const std::exception &e) {
        // The failure is logged and goes no further, so the flag is reset and the change that
        // started the script still reaches the listeners.
        logger().log(Level::SEVERE,
                     QStringLiteral("A script failed: ") + QString::fromUtf8(e.what()));
    }
    m_runningScript = false;
}

void CanvasModel::scheduleAfterRender()
{
    // Needs a scripting provider, which notify() checks first. The callback holds its own
    // reference and does not touch the canvas, so it may run after the canvas is gone.
    m_context.frameHook->afterNextFrame(
        [scripting = m_context.scriptingProvider] { scripting->onAfterRender(); });
}

void CanvasModel::notify()
{
    if (!m_context.scriptingProvider) {
        logger().log(Level::INFO, QStringLiteral("No scripting provider found."));
    } else if (!m_runningScript) {
        // The script runs before the listeners, so they see its changes too.
        runBeforeRender();
        scheduleAfterRender();
    }
    notifyListeners();
}

void CanvasModel::reportEdited(const QString &elementId, const QString &key)
{
    // Within a hold each pair of element and key is kept once, in order of first report: a size
    // edit of one element reported twice and an offset edit once give two signals on release.
    if (m_editHolds > 0) {
        const std::pair<QString, QString> edit{elementId, key};
        if (!m_heldEdits.contains(edit))
            m_heldEdits.append(edit);
        return;
    }
    Q_EMIT edited(elementId, key);
}

void CanvasModel::holdEdits()
{
    ++m_editHolds;
}

void CanvasModel::releaseEdits()
{
    // A release without a hold is ignored, and with nested holds only the last release sends the
    // edits.
    if (m_editHolds == 0 || --m_editHolds > 0)
        return;
    // The list is moved out first, so a slot that starts a new hold or reports an edit does not
    // change the list being walked.
    const QList<std::pair<QString, QString>> held = std::exchange(m_heldEdits, {});
    for (const auto &[elementId, key] : held)
        Q_EMIT edited(elementId, key);
}

JsonMapPtr CanvasModel::toMap(bool withState) const
{
    const ElementModel *r = root();
    JsonMapPtr map = r ? r->toMap() : fixedDocument();
    if (withState) {
        // Written as true whatever the current flag is, so that the first flow after a reload
        // begins with the stored page positions.
        map->set(kDocSkipLayout, true);
        map->set(kDocWithSnap, m_withSnap);
        map->set(kDocScale, real6(m_scale));
        map->set(kDocOffset,
                 JsonValue(makeJsonMap(JsonMap{{QStringLiteral("dx"), real6(m_offset.x())},
                                               {QStringLiteral("dy"), real6(m_offset.y())}})));
    }
    TextSet colors;
    TextSet fonts;
    // Must run before the two lists are set below, because it also reads usedColors and usedFonts:
    // what the map already lists is merged into the new lists.
    collectUsed(*map, colors, fonts);
    map->set(kDocUsedColors, textListJson(colors.list));
    map->set(kDocUsedFonts, textListJson(fonts.list));
    return map;
}

// Reads into plain nodes without touching the canvas, so a throw from any depth leaves the loaded
// document as it was.
std::vector<ElementNode> CanvasModel::parseElements(const JsonList &maps)
{
    std::vector<ElementNode> nodes;
    nodes.reserve(maps.size());
    for (const JsonValue &item : maps) {
        const JsonMap *map = item.mapIf();
        // An element of a kind that is not built is skipped together with its children.
        if (!map || !builtKind(*map))
            continue;
        const JsonList *children = nullptr;
        ElementNode node{ElementProperties::fromMap(*map, &children), {}};
        const JsonValue *id = entry(*map, kDocId);
        // Only an absent or null id fails the read. An empty one passes here and is replaced in
        // build().
        if (!id || id->isNull())
            throw LayoutReadError(QStringLiteral("id"), QString(),
                                  QStringLiteral("an element of kind %1 without id")
                                      .arg(storedName(node.properties.type)));
        if (children)
            node.children = parseElements(*children);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Adds the model before its children, so m_elements lists parents first. The whole tree gets the
// same owner, which lets fromMap() release a generation in one step.
ElementModel *CanvasModel::build(ElementNode &node, ElementModel *parent, QObject *owner)
{
    ElementProperties &p = node.properties;
    // Of two elements with the id "a", the one built first keeps it and the other gets a new one.
    // The root is built before the pages, so an element that uses the root's id is renamed as
    // well.
    if (p.id.isEmpty() || m_elementsById.contains(p.id)) {
        // Ids are the element's identity in every command: a second one would be unreachable.
        const QString fresh = m_context.uuids().newUuid();
        logger().log(Level::WARNING,
                     QStringLiteral("Element id \"%1\" is taken; the later element is \"%2\"")
                         .arg(p.id, fresh));
        p.id = fresh;
    }
    // The properties are moved away here; from now on the id has to be read from the model.
    auto *model = new ElementModel(*this, std::move(p), parent, m_generation, owner);
    m_elements.append(model);
    m_elementsById.insert(model->id(), model);
    if (parent)
        parent->m_children.append(model);
    model->m_children.reserve(qsizetype(node.children.size()));
    for (ElementNode &child : node.children)
        build(child, model, owner);
    return model;
}

PenrovaReadResult CanvasModel::fromMap(const JsonMap &map)
{
    PenrovaReadResult result;
    try {
        const JsonValue *type = map.find(kDocType);
        // An empty map is accepted and loads as a document without pages.
        if (!map.isEmpty() && !(type && type->stringIf() && *type->stringIf() == kDocPenrova))
            documentError(kDocType, QStringLiteral("not a layout document"));
        // Scale and offset fall back to 1 and (0, 0) when the document lacks them, while the three
        // flags further down keep their current values.
        double scale = 1.0;
        if (const JsonValue *v = map.find(kDocScale); v && !v->isNull())
            scale = documentReal(*v, kDocScale);
        QPointF offset(0, 0);
        if (const JsonValue *v = map.find(kDocOffset); v && !v->isNull()) {
            const JsonMap *o = v->mapIf();
            if (!o)
                documentError(kDocOffset, QStringLiteral("an object expected"));
            if (const JsonValue *dx = o->find(u"dx"); dx && !dx->isNull())
                offset.setX(documentReal(*dx, kDocOffset));
            if (const JsonValue *dy = o->find(u"dy"); dy && !dy->isNull())
                offset.setY(documentReal(*dy, kDocOffset));
        }
        const std::optional<bool> enabled = documentFlag(map, kDocEnabled);
        const std::optional<bool> skipLayout = documentFlag(map, kDocSkipLayout);
        const std::optional<bool> withSnap = documentFlag(map, kDocWithSnap);
        std::vector<ElementNode> nodes;
        if (const JsonValue *v = map.find(kDocChildren); v && !v->isNull()) {
            const JsonList *children = v->listIf();
            if (!children)
                documentError(kDocChildren, QStringLiteral("a list expected"));
            nodes = parseElements(*children);
        }
        // The level is tested first because writing the whole document as text just for the log is
        // costly.
        if (logger().isLoggable(Level::INFO))
            logger().log(Level::INFO, QStringLiteral("load: ") + QString::fromUtf8(writeJson(
                                                                     JsonValue(makeJsonMap(map)))));

        // The whole document read: the new generation replaces the old one.
        ++m_generation;
        if (m_generationOwner) {
            // The old models are disposed at once but freed only when control returns to the event
            // loop, so code still running inside one of them does not return into freed memory.
            for (ElementModel *old : std::as_const(m_elements))
                old->dispose();
            m_generationOwner->deleteLater();
        }
        m_generationOwner = new QObject(this);
        m_sizing = false;
        m_moving = false;
        m_selection.clear();
        m_layoutSize = QSizeF(0, 0);
        // With the width back at 0, the next PenrovaPageLayout::layout() call with a real width
        // sees a change and flows the new pages.
        viewSize = QSizeF(0, 0);
        panPointer = QPointF(0, 0);
        m_elementModels.clear();
        m_elements.clear();
        m_elementsById.clear();
        // The fields are set directly, not through the setters, so the load notifies once, at the
        // end, when the new tree is complete.
        m_scale = scale;
        m_offset = offset;
        m_enabled = enabled.value_or(m_enabled);
        m_skipLayout = skipLayout.value_or(m_skipLayout);
        m_withSnap = withSnap.value_or(m_withSnap);
        // Only pages may stand at the top level; another kind found there is dropped with its
        // children, while elements inside pages stay.
        std::erase_if(nodes,
                      [](const ElementNode &n) { return n.properties.type != ElementType::page; });
        // Without a page no root is built, and toMap() then writes the fixed document.
        if (!nodes.empty()) {
            ElementNode rootNode;
            rootNode.properties.type = ElementType::penrova;
            rootNode.properties.id = kDocPenrova;
            rootNode.properties.size = QSizeF(999, 999);
            rootNode.children = std::move(nodes);
            m_elementModels.append(build(rootNode, nullptr, m_generationOwner));
        }
        m_readFailure.reset();
    } catch (const LayoutReadError &e) {
        logger().log(Level::WARNING,
                     QStringLiteral("The document does not read: ") + QString::fromUtf8(e.what()));
        // The failure is kept on the canvas as well as returned, until a later read succeeds.
        m_readFailure = e;
        result.failure = e;
    }
    // Reached after a failed read too, so listeners can show the failure.
    notify();
    return result;
}

QStringList CanvasModel::getDocumentColors() const
{
    TextSet colors;
    for (const ElementModel *model : m_elements) {
        const ElementProperties &p = model->properties();
        for (const QString &c : p.usedColors)
            colors.add(c);
        for (const QRgb c : p.fillColors)
            colors.add(ColorExtension::toHtmlHex(QColor::fromRgba(c)));
        colors.add(ColorExtension::toHtmlHex(QColor::fromRgba(p.strokeColor)));
    }
    return colors.list;
}

} // namespace zt::penrova
