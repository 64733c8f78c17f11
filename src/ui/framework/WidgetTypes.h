#pragma once

// The widget kit's classes, for headers that only refer to them.
namespace kits {

class Atlas;
class Button;
class CenterOnChild;
class Font;
class Grid;
class Label;
class Panel;
class Picture;
class ProgressBar;
class ScrollCore;
class ScrollView;
class Sprite;
class Table;
class Tween;
class TweenAlpha;
class TweenPosition;
class Widget;

}  // namespace kits
