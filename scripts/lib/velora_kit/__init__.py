# Generators of the kit's authored content (worker templates, triggers, clips) and their shared JSON writer.
