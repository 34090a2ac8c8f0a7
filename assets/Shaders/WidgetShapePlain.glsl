// Widgets of plain colours, which read no picture.
#define UNTEXTURED
#include Shaders/WidgetShape
