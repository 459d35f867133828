/*
 * Shows a menu item as one of two child sprites, switching their visibility when the item is
 * selected or unselected. The sprites are created on first use and only change texture afterwards.
 * Without a selected image the normal sprite stays visible in both states.
 */
#include "engine/input/Menu.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
    auto* item = new MenuItemImage();
    item->initWithImages(normal, selected, std::move(cb));
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithImages(const std::string& normal, const std::string& selected, Callback cb) {
    init();
    callback_ = std::move(cb);
    setNormalImage(normal);
    setSelectedImage(selected);
    return true;
}

void MenuItemImage::setNormalImage(const std::string& file) {
    if (normal_) {
        normal_->setTexture(file);
    } else {
        normal_ = Sprite::create(file);
        // With its anchor at the lower left corner, the sprite starts at the item's own origin and
        // covers the content size set below.
        normal_->setAnchorPoint(Vec2(0, 0));
        addChild(normal_);
    }
    setContentSize(normal_->getContentSize());
    // Replacing the picture of an item that is being pressed must not bring the normal sprite back
    // over the selected one.
    normal_->setVisible(!(selected_ && selectedImage_));
}

void MenuItemImage::setSelectedImage(const std::string& file) {
    // An empty name leaves things as they are: no sprite is created, and an existing selected
    // image is kept.
    if (file.empty()) return;
    if (selectedImage_) {
        selectedImage_->setTexture(file);
    } else {
        selectedImage_ = Sprite::create(file);
        selectedImage_->setAnchorPoint(Vec2(0, 0));
        addChild(selectedImage_);
    }
    selectedImage_->setVisible(selected_);
    if (normal_) normal_->setVisible(!selected_);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    if (selectedImage_) {
        selectedImage_->setVisible(true);
        if (normal_) normal_->setVisible(false);
    }
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    if (normal_) normal_->setVisible(true);
    if (selectedImage_) selectedImage_->setVisible(false);
}

void MenuItemImage::setOpacity(int opacity) {
    MenuItem::setOpacity(opacity);
    if (normal_) normal_->setOpacity(opacity);
    if (selectedImage_) selectedImage_->setOpacity(opacity);
}

void MenuItemImage::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    if (normal_) normal_->setColor(c);
    if (selectedImage_) selectedImage_->setColor(c);
}

}  // namespace engine
