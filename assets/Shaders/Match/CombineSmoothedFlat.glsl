// The flat pixels of CombineSmoothed, which marks them; it draws the rest.
#define SAME_SIZE
#define SMOOTH_EDGES
#define FLAT_PART
#include Shaders/Match/Combine
