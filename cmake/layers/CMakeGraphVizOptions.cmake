# `cmake --graphviz` settings for the picture of the layers (docs/layers.svg) and its test:
# one graph of the game's libraries and what they link, without the art baker and without the
# library files behind the imported targets.
set(GRAPHVIZ_GRAPH_NAME "edgeball layers")
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^edgeball_bake;^/")
