#pragma once
// The app's skin for the frame of a choice row's spinner lists: a background,
// the lists clipped to a rounded rectangle, an inner shadow over them and a
// selection band across the middle, none of which takes taps. At density 320
// the band is 70 times the device class's NavigationButtonScale high.

#include "platform/ui/Artwork.h"
#include "platform/ui/Group.h"
#include "platform/ui/Skin.h"

namespace fm {

class SpinnerListContainerSkiniOS8 : public ui::Skin {
    Q_OBJECT
public:
    explicit SpinnerListContainerSkiniOS8(QWidget* parent = nullptr);

    double borderThickness = 0;
    double cornerRadius = 0;
    double selectionIndicatorHeight = 0;
    ui::ArtworkClass backgroundClass, selectionIndicatorClass, shadowClass;

    ui::Artwork* background() const { return background_; }
    ui::HGroup* contentGroup() const { return contentGroup_; }
    ui::Artwork* shadow() const { return shadow_; }
    ui::Artwork* selectionIndicator() const { return selectionIndicator_; }
    ui::Shape* contentGroupMask() const { return contentGroupMask_; }

protected:
    void createChildren() override;
    void measure() override;
    void layoutContents(double w, double h) override;

private:
    // The band's height from the design values of the host's screen, once.
    void readDesignValues();
    bool scaleFromDesign_ = false;
    bool designRead_ = false;
    ui::Artwork* background_ = nullptr;
    ui::HGroup* contentGroup_ = nullptr;
    ui::Artwork* shadow_ = nullptr;
    ui::Artwork* selectionIndicator_ = nullptr;
    ui::Shape* contentGroupMask_ = nullptr;
};

}  // namespace fm
