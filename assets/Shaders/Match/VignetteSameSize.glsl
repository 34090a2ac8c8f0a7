// The darker corners, for a scene of the screen's size.
#define SAME_SIZE
#include Shaders/Match/Vignette
