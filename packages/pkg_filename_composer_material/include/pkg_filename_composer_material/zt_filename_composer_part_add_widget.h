#pragma once

#include "pkg_filename_composer/zt_filename_composer_model.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace zt {

class ZTDisabled;
class ZTDropdown;
class ZTIconButton;

// Adds an inactive part: "Add:", a drop-down of the inactive types (a type with data shows it
// in parentheses) and the add button, enabled while a type is chosen, in a box labelled
// "Filename parts". The whole box is disabled while every type is active. The first inactive
// type is chosen when the box is made and after each add; a removal chooses nothing.
class ZTFilenameComposerPartAddWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDropdownHeight = 32;
    static constexpr int kMenuWidth = 320;

    explicit ZTFilenameComposerPartAddWidget(ZTFilenameComposerModel *model,
                                             QWidget *parent = nullptr);

    const std::optional<ZTFilenameComposerPartType> &chosen() const { return m_chosen; }
    // An entry's text in the menu: the name, and " (data)" when the part has data.
    static QString entryText(const ZTFilenameComposerPartData &part);

    ZTDropdown *dropdown() const { return m_dropdown; }
    ZTIconButton *addButton() const { return m_add; }
    ZTDisabled *disabledWrapper() const { return m_disabled; }
    bool isBoxDisabled() const;

    void ON_Select(ZTFilenameComposerPartType type);
    void ON_Add();

private:
    void refresh();

    QPointer<ZTFilenameComposerModel> m_model;
    std::optional<ZTFilenameComposerPartType> m_chosen;
    ZTDisabled *m_disabled = nullptr;
    ZTDropdown *m_dropdown = nullptr;
    ZTIconButton *m_add = nullptr;
};

} // namespace zt
