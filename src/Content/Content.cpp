// Content handlers.
