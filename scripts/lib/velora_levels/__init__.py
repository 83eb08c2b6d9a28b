# Velora's level generator: the shared builder (common) and one module per level (level_<N>.build()).
