// The map blocks and the darker corners, for a scene of the screen's size.
#define SAME_SIZE
#include Shaders/Match/Combine
