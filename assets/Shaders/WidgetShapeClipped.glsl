// A widget inside a mask with rounded corners, which it is cut to as well.
#define ROUNDED_CLIP
#include Shaders/WidgetShape
