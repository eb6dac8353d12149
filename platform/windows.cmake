# The window model, drawing, the look and the headless driver.
