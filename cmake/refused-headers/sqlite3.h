// Stand-in that refuses the SQLite header in game and runtime code.
#error "SQLite is the store backend's own (src/platform/store): game and runtime code reach the profile through platform/store/KeyValueStore.h"
