# Textos de imagen (español).
61477	Elegir una imagen
61478	Ajuste
61479	Marco de impresión
61480	Transparente
61508	No se puede abrir Imagen%1 ( %2 ).\n\nEl archivo de imagen puede estar dañado, movido o eliminado. Elija de nuevo una imagen.
61514	Imagen
2609	Arial
2610	Arial
